#pragma once
// RectMask2D: clips everything below it to its rect. The renderer clips
// drawing to ClipRectFor; the event system ignores pointers outside the rect.
#include <optional>

#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

class RectMask2D final : public Behaviour {
  ENGINE_COMPONENT(RectMask2D)

 public:
  // The screen-aligned bounds of the mask's world corners.
  Rect WorldRect() const;

  // The intersection of every active mask above `object` (its own mask does
  // not clip itself); nothing when no mask applies. An empty intersection has
  // zero size.
  static std::optional<Rect> ClipRectFor(const GameObject& object);
};

}  // namespace engine
