#include "engine/platform/Input.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Assert.h"
#include "engine/platform/InputEvents.h"

namespace engine {
namespace {

using input_events::PointerKey;

constexpr int MOUSE_BUTTONS = 3;
// The left mouse button as a pointer; SDL touch devices never have this id.
constexpr PointerKey MOUSE_POINTER{std::numeric_limits<std::int64_t>::min(), 0};

struct TouchRecord {
  PointerKey key;
  Touch touch;
  Vec2 frameStart;  // position when the frame began
  // Set when the touch ends in the frame it began: it shows Began for this
  // frame and takes this phase in the next.
  std::optional<TouchPhase> pendingEnd;

  bool IsLive() const { return !pendingEnd && touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled; }
};

// down and up last until NewFrame, held until the release. A press and release in one frame leave
// both down and up true with held false, so a quick tap is still seen. Repeated presses while held
// set no second down.
struct Transitions {
  bool held = false;
  bool down = false;
  bool up = false;

  void Press() {
    if (!held) down = true;
    held = true;
  }
  void Release() {
    if (held) up = true;
    held = false;
  }
  // Let go without an Up: a key or button released by losing focus was not
  // released by the player, and must not act as a press.
  void Cancel() { held = false; }
};

struct InputState {
  std::vector<TouchRecord> touches;  // in the order they began
  std::array<Transitions, MOUSE_BUTTONS> mouse;
  std::array<Transitions, static_cast<std::size_t>(KeyCode::Count)> keys;
  Vec2 mousePosition;
  std::optional<PointerKey> primaryFinger;  // the finger that is mouse button 0
  // Windows over the game that take the keys, the last opened on top.
  std::vector<std::pair<int, Input::KeyReceiver>> keyReceivers;
};

InputState& State() {
  static InputState state;
  return state;
}

TouchRecord* FindLive(PointerKey key) {
  for (auto& record : State().touches) {
    if (record.key == key && record.IsLive()) return &record;
  }
  return nullptr;
}

int FreeFingerId() {
  const auto& touches = State().touches;
  // Ended touches count as used until NewFrame removes them. With ids 0 and 2 in the list, the
  // next touch gets 1.
  for (int id = 0;; ++id) {
    bool used = std::any_of(touches.begin(), touches.end(), [&](const auto& r) { return r.touch.fingerId == id; });
    if (!used) return id;
  }
}

void EndTouch(TouchRecord& record, TouchPhase phase) {
  if (record.touch.phase == TouchPhase::Began) {
    record.pendingEnd = phase;
  } else {
    record.touch.phase = phase;
  }
}

Transitions* MouseButtonState(int button) {
  // Buttons outside 0 to 2 give null, which the callers treat as nothing to do or not pressed.
  if (button < 0 || button >= MOUSE_BUTTONS) return nullptr;
  return &State().mouse[static_cast<std::size_t>(button)];
}

Transitions& KeyState(KeyCode key) {
  // Count is the size of the key array, so as an index it would lie one past the end.
  ENGINE_ASSERT(key != KeyCode::Count, "KeyCode::Count is not a key");
  return State().keys[static_cast<std::size_t>(key)];
}

}  // namespace

namespace input_events {

void FingerDown(PointerKey key, Vec2 position) {
  InputState& state = State();
  if (FindLive(key)) return;  // a second down without an up: keep the first
  state.touches.push_back({key, Touch{FreeFingerId(), position, {}, TouchPhase::Began}, position, std::nullopt});
  // Only a finger that lands while button 0 is free becomes the mouse. When it lifts, fingers
  // already down do not take over; the next new one does. The mouse pointer is left out because
  // MouseButton has already pressed the button.
  if (key != MOUSE_POINTER && !state.primaryFinger && !state.mouse[0].held) {
    state.primaryFinger = key;
    state.mousePosition = position;
    state.mouse[0].Press();
  }
}

void FingerMove(PointerKey key, Vec2 position) {
  InputState& state = State();
  TouchRecord* record = FindLive(key);
  if (!record) return;
  // A touch that moves in its first frame stays Began, so the game does not miss its start; its
  // position and delta are still updated.
  if (record->touch.position != position && record->touch.phase != TouchPhase::Began) {
    record->touch.phase = TouchPhase::Moved;
  }
  record->touch.position = position;
  // The delta is measured from the start of the frame, so several moves add up: from x 10 to 14
  // and then 17 gives 7, not 3.
  record->touch.deltaPosition = position - record->frameStart;
  if (state.primaryFinger == key) state.mousePosition = position;
}

void FingerUp(PointerKey key, Vec2 position) {
  InputState& state = State();
  TouchRecord* record = FindLive(key);
  if (!record) return;
  // The last position is taken over first, while the touch is live and still the primary finger,
  // so that mousePosition follows it too. No record is added or removed there, so the pointer
  // stays valid.
  FingerMove(key, position);
  EndTouch(*record, TouchPhase::Ended);
  if (state.primaryFinger == key) {
    state.primaryFinger.reset();
    state.mouse[0].Release();
  }
}

bool FingerPosition(PointerKey key, Vec2& position) {
  const TouchRecord* record = FindLive(key);
  if (record) position = record->touch.position;
  return record != nullptr;
}

void MouseMove(Vec2 position) {
  State().mousePosition = position;
  FingerMove(MOUSE_POINTER, position);
}

void MouseButton(int button, bool down, Vec2 position) {
  Transitions* transitions = MouseButtonState(button);
  if (!transitions) return;
  // The position is updated before the press, so code that sees the button down reads the place of
  // the click.
  MouseMove(position);
  if (down) {
    transitions->Press();
    if (button == 0) FingerDown(MOUSE_POINTER, position);
  } else {
    transitions->Release();
    if (button == 0) FingerUp(MOUSE_POINTER, position);
  }
}

void Key(KeyCode key, bool down) {
  InputState& state = State();
  if (!state.keyReceivers.empty()) {
    // A copy: the receiver may close itself.
    Input::KeyReceiver top = state.keyReceivers.back().second;
    top(key, down);
    return;
  }
  Transitions& transitions = KeyState(key);
  down ? transitions.Press() : transitions.Release();
}

void CancelAll() {
  InputState& state = State();
  for (auto& record : state.touches) {
    // Records that already have an end waiting are skipped and keep it: a tap finished before the
    // focus was lost still shows Ended.
    if (record.IsLive()) EndTouch(record, TouchPhase::Canceled);
  }
  // Later up events for these pointers find no live touch and no held button, so they produce no
  // Up.
  state.primaryFinger.reset();
  for (auto& button : state.mouse) button.Cancel();
  for (auto& key : state.keys) key.Cancel();
}

}  // namespace input_events

void Input::NewFrame() {
  InputState& state = State();
  // Removal comes before the phases are advanced. In the other order, a waiting end would be set
  // and erased at once, and the game would never see it. A tap within one frame shows Began, then
  // Ended after the next call, and is gone after the one following.
  std::erase_if(state.touches, [](const TouchRecord& record) {
    return record.touch.phase == TouchPhase::Ended || record.touch.phase == TouchPhase::Canceled;
  });
  for (auto& record : state.touches) {
    // Without a waiting end the touch becomes Stationary, and FingerMove turns it to Moved if it
    // moves in this frame.
    record.touch.phase = record.pendingEnd.value_or(TouchPhase::Stationary);
    record.pendingEnd.reset();
    record.touch.deltaPosition = {};
    record.frameStart = record.touch.position;
  }
  // held is left alone, so a button kept down stays down across frames without a new Down.
  for (auto& button : state.mouse) button.down = button.up = false;
  for (auto& key : state.keys) key.down = key.up = false;
}

void Input::Reset() { State() = InputState{}; }

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
  ENGINE_ASSERT(index >= 0 && index < touchCount(), "Input::GetTouch index must be below touchCount()");
  return State().touches[static_cast<std::size_t>(index)].touch;
}

bool Input::GetMouseButton(int button) {
  const Transitions* transitions = MouseButtonState(button);
  return transitions && transitions->held;
}

bool Input::GetMouseButtonDown(int button) {
  const Transitions* transitions = MouseButtonState(button);
  return transitions && transitions->down;
}

bool Input::GetMouseButtonUp(int button) {
  const Transitions* transitions = MouseButtonState(button);
  return transitions && transitions->up;
}

Vec2 Input::mousePosition() { return State().mousePosition; }

int Input::OpenKeyReceiver(KeyReceiver receiver) {
  InputState& state = State();
  // A key held when the window opens is the window's: its release must not
  // reach the game as a press.
  for (auto& key : state.keys) key.Cancel();
  // Ids outlive a Reset, so a stale window cannot close a newer one.
  static int lastId = 0;
  state.keyReceivers.emplace_back(++lastId, std::move(receiver));
  return lastId;
}

void Input::CloseKeyReceiver(int id) {
  std::erase_if(State().keyReceivers, [id](const auto& entry) { return entry.first == id; });
}

bool Input::GetKey(KeyCode key) { return KeyState(key).held; }
bool Input::GetKeyDown(KeyCode key) { return KeyState(key).down; }
bool Input::GetKeyUp(KeyCode key) { return KeyState(key).up; }

}  // namespace engine
