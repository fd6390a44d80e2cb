#pragma once
// EventSystem: turns pointers into UI events. Once a frame (a BeginFrame hook
// after input) it finds, for each pointer, the topmost element that takes it
// and sends pointer down, up, click and drag events (see PointerHandlers.h).
//
// Topmost: canvases with a higher sorting order first, then within a canvas
// the element drawn last (children over their parent, later siblings over
// earlier ones). An element takes a pointer when it is active, has an enabled
// Graphic with raycastTarget whose rect holds the point, no RectMask2D above
// it cuts the point away and every canvas group above it blocks raycasts.
//
// One event system belongs to one World: Install makes it and ties its life
// to that World. Install it after the platform's input hook, so each frame
// sees that frame's touches.
#include <functional>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "engine/platform/Input.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class GameObject;
class World;

// One pointer as input reports it this frame; positions in screen pixels
// from the lower-left corner.
struct PointerSample {
  int id = 0;
  Vec2 position;
  TouchPhase phase = TouchPhase::Began;
};

class EventSystem {
 public:
  // Pixels a pointer must move from its press before a drag begins.
  static constexpr float DRAG_THRESHOLD = 10.0f;
  // The pointer id of scripted taps.
  static constexpr int TAP_POINTER_ID = -1;

  using PointerSource = std::function<std::vector<PointerSample>()>;

  // Makes the World's event system (replacing an earlier one) and adds its
  // BeginFrame hook; it reads the touches of Input (the mouse included)
  // unless a source is set.
  static EventSystem& Install(World& world);
  // The event system of the current World, or nullptr.
  static EventSystem* Current();

  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // Where pointers come from each frame (tests, replays). Empty: platform input.
  void SetPointerSource(PointerSource source) { source_ = std::move(source); }

  // Handles one frame of pointers now (the hook calls it with the source's samples).
  void Process(std::span<const PointerSample> pointers);

  // The topmost element taking a pointer at that point, or nullptr.
  GameObject* Raycast(Vec2 screenPoint) const;
  // True while some pointer that went down over a UI element is still down.
  bool IsPointerOverElement(int pointerId) const;

  // Clicks the element at an object path ("Canvas/Popup Ingame/Hint", from a
  // root of a loaded scene): pointer down, up and click on it, as a tap at
  // its centre would, but wherever it is on screen. False (and a log line)
  // when there is no such active element, a canvas group stops pointers to
  // it, or nothing there takes a click.
  bool Tap(std::string_view path);

 private:
  EventSystem() = default;

  struct PointerState {
    PointerEventData data;
    Ref<GameObject> clickTarget;
    Ref<GameObject> dragTarget;
    bool eligibleForClick = false;
    bool overElement = false;
  };

  void Press(PointerState& state);
  void Move(PointerState& state);
  void Release(PointerState& state, bool canceled);

  PointerSource source_;
  std::map<int, PointerState> pointers_;
  int hookId_ = -1;
};

}  // namespace engine
