/*
 * Starts animator states by name and lets a sequence wait for one to end.
 */
#include "game/helpers/AnimatorHelpers.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"

namespace MyUtils {

void PlayAnim(engine::Animator* animator, std::string_view stateName, float percent) {
  // Calling this every frame with the same name therefore does not hold the animation at its
  // start.
  if (!animator || animator->GetCurrentState() == stateName) return;
  animator->SetEnabled(true);
  animator->Play(stateName, 0, percent);
}

bool IsPlaying(const engine::Animator* animator, std::string_view stateName) {
  return animator && animator->GetCurrentState() == stateName;
}

float GetAnimationDurationByName(const engine::Animator* animator, std::string_view animationName) {
  return animator ? animator->GetClipLength(animationName) : 0.0f;
}

engine::Sequence PlayAndWait(engine::Animator* animator, std::string_view anim, int layer, float normalized_time) {
  // The animator may be destroyed during a wait, so it is held by a reference that the loop tests
  // again each frame, ending the sequence if it is gone.
  engine::Ref<engine::Animator> target(animator);
  std::string state(anim);  // the caller's text may not outlive the first wait
  if (!target) co_return;
  target->Play(state, layer, normalized_time);
  while (target && target->normalizedTime() < 1.0f) co_await engine::EndOfFrame();
}

}  // namespace MyUtils
