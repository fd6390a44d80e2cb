#pragma once
// Playing animator states the way every screen does: a state that is already
// current is never restarted.
#include <string_view>

#include "engine/core/Sequence.h"

namespace engine {
class Animator;
}

namespace MyUtils {

// Enables the animator and plays `stateName` from `percent` unless it is the
// current state already; nothing without an animator.
void PlayAnim(engine::Animator* animator, std::string_view stateName, float percent = 0);
bool IsPlaying(const engine::Animator* animator, std::string_view stateName);
// Seconds of the controller's clip of that name; 0 without one.
float GetAnimationDurationByName(const engine::Animator* animator, std::string_view animationName);
// Plays `anim`, then ends at the end of the first frame in which the current
// state has reached its end (normalised time 1).
engine::Sequence PlayAndWait(engine::Animator* animator, std::string_view anim, int layer, float normalized_time);

}  // namespace MyUtils
