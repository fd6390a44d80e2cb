#pragma once
// What the event system sends to UI objects. Positions are screen pixels with
// the origin at the lower-left corner, the same space as a screen-space
// canvas's world coordinates.
#include "engine/base/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;                 // now
  Vec2 pressPosition;            // where the pointer went down
  Vec2 delta;                    // movement since the previous event of this pointer
  Ref<GameObject> pointerEnter;  // the element under the pointer now, if any
  Ref<GameObject> pointerPress;  // the object that took the pointer down, if any
  bool dragging = false;
};

// A component receives an event when it implements the interface; the event
// goes to the first object, from the element hit up through its parents, that
// has a component taking it. Behaviours take events only while active and
// enabled.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

// Sent to the object that took the pointer down, wherever the pointer is now.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// Sent when the pointer comes up over the same object that it went down on
// and no drag took it in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
  // False while the handler would ignore a click (a button that is not
  // interactable), so scripted taps can tell.
  virtual bool AcceptsClick() const { return true; }
};

// Begins once the pointer has moved EventSystem::DRAG_THRESHOLD pixels from
// where it went down.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& data) = 0;
  virtual void OnDrag(const PointerEventData& data) = 0;
  virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace engine
