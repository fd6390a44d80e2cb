#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// PointerEvents: pointer listeners on any element, with the event's data
// (lists that read positions, touch areas). It takes presses and clicks
// whether or not anything is interactable.
class PointerEvents final : public Behaviour,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IPointerClickHandler {
  ENGINE_COMPONENT(PointerEvents)

 public:
  UiEvent<const PointerEventData&> onPointerDown;
  UiEvent<const PointerEventData&> onPointerUp;
  UiEvent<const PointerEventData&> onPointerClick;

  void OnPointerDown(const PointerEventData& data) override { onPointerDown.Invoke(data); }
  void OnPointerUp(const PointerEventData& data) override { onPointerUp.Invoke(data); }
  void OnPointerClick(const PointerEventData& data) override { onPointerClick.Invoke(data); }
};

}  // namespace engine
