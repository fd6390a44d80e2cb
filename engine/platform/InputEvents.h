#pragma once
// What devices report to Input, already in screen pixels (origin bottom-left).
// Only the event translation calls these; the game reads Input.
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/platform/Input.h"

namespace engine::input_events {

// Names one finger (or the mouse) across its down, moves and up.
struct PointerKey {
  std::int64_t device = 0;
  std::int64_t finger = 0;
  bool operator==(const PointerKey&) const = default;
};

void FingerDown(PointerKey key, Vec2 position);
void FingerMove(PointerKey key, Vec2 position);
void FingerUp(PointerKey key, Vec2 position);
// Where the pointer of a finger is, if it is down.
bool FingerPosition(PointerKey key, Vec2& position);

void MouseMove(Vec2 position);
void MouseButton(int button, bool down, Vec2 position);

void Key(KeyCode key, bool down);

// Focus went away: every touch is Canceled, every held button and key let go
// without an Up transition.
void CancelAll();

}  // namespace engine::input_events
