/*
 * Turns pointer events into button events, counting the presses it accepted.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::GroupInteractable(*gameObject());
}

void Button::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  ++pressed_;
  onPointerDown.Invoke();
}

// Checks the count, not IsInteractable, so a button switched off in mid-press still reports the
// release; a release without an accepted press is ignored.
void Button::OnPointerUp(const PointerEventData&) {
  if (pressed_ == 0) return;
  --pressed_;
  onPointerUp.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

void Button::Configure(const Properties& p) { interactable_ = p.Bool("interactable", interactable_); }

}  // namespace engine
