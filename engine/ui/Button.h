#pragma once
// Button: click, pointer down and pointer up listeners. A button reacts only
// while interactable (its own flag and every canvas group above it); a press
// it took always gets its release, so a press effect never sticks.
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button final : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
  ENGINE_COMPONENT(Button)

 public:
  UiEvent<> onClick;
  UiEvent<> onPointerDown;
  UiEvent<> onPointerUp;

  Button() = default;
  // A copy is not pressed.
  Button(const Button& other) : Behaviour(other), interactable_(other.interactable_) {}

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  // Active, enabled, interactable and not switched off by a canvas group.
  bool IsInteractable() const;

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;
  bool AcceptsClick() const override { return IsInteractable(); }

  void OnDisable() override { pressed_ = 0; }
  // Keys: interactable.
  void Configure(const Properties& properties) override;

 private:
  bool interactable_ = true;
  int pressed_ = 0;  // pointers that went down on this button and are still down
};

}  // namespace engine
