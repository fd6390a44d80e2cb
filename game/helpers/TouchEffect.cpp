/*
 * Ties a button's press and release to two animator states through listeners added at Awake;
 * lacking either component, it logs a warning and adds none.
 */
#include "game/helpers/TouchEffect.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/helpers/AnimatorHelpers.h"

void TouchEffect::Awake() {
  auto* button = GetComponent<engine::Button>();
  engine::Ref<engine::Animator> animator(GetComponent<engine::Animator>());
  if (!button || !animator) {
    engine::LogWarning("TouchEffect on " + gameObject()->HierarchyPath() + ": needs a Button and an Animator");
    return;
  }
  // The listener holds a Ref and resolves it at each press.
  button->onPointerDown.AddListener([animator] { MyUtils::PlayAnim(animator.Get(), STATE_TOUCH_DOWN); });
  button->onPointerUp.AddListener([animator] { MyUtils::PlayAnim(animator.Get(), STATE_TOUCH_UP); });
}
