#pragma once
// Moving a screen element to a target over time, in fixed physics steps so
// the path is the same at any frame rate.
#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class RectTransform;
}

namespace MyUtils {

// Moves the element's anchored position from where it is to `targetPos` over
// `duration` seconds along the easing curve `easing` (engine/fx/Easing.h ids;
// -1 or an unknown id is linear), then sets `targetPos` exactly. A duration
// of 0 or less sets the target at once. Start it on the behaviour that owns
// the motion; it ends quietly when the element is destroyed.
engine::Sequence FlyTo(engine::Ref<engine::RectTransform> element, engine::Vec2 targetPos, float duration, int easing);

}  // namespace MyUtils
