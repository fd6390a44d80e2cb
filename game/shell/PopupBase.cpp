/*
 * Switches a screen on at once but off through a sequence that waits for the fade clip's length;
 * the handle kept in fadeOut lets a new showing stop it.
 */
#include "game/shell/PopupBase.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/helpers/AnimatorHelpers.h"

void PopupBase::Show(bool value) {
  if (value) {
    gameObject()->SetActive(true);
    StopSequence(fadeOut);
    fadeOut = {};
  } else if (gameObject()->activeInHierarchy()) {
    // A screen that is already inactive is neither faded nor destroyed.
    fadeOut = StartSequence(IEFadeOut());
  }
}

engine::Animator* PopupBase::ScreenAnimator() const { return GetComponent<engine::Animator>(); }

engine::Sequence PopupBase::IEFadeOut() {
  engine::Animator* animator = ScreenAnimator();
  MyUtils::PlayAnim(animator, "Fade Out");
  co_await engine::Wait(MyUtils::GetAnimationDurationByName(animator, "Fade Out"));
  engine::GameObject::Destroy(gameObject());
}
