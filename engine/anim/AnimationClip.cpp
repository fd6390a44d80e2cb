/*
 * Finds and blends keyframe values: Evaluate gets the key in force from KeyAt, then interpolates
 * towards the following key unless the property steps. Both rely on the keys being sorted by time.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/base/Assert.h"
#include "engine/base/Math.h"

namespace engine {

std::string_view PropertyName(AnimatedProperty property) {
  switch (property) {
    case AnimatedProperty::Active: return "active";
    case AnimatedProperty::Position: return "position";
    case AnimatedProperty::Scale: return "scale";
    case AnimatedProperty::Rotation: return "rotation";
    case AnimatedProperty::Color: return "color";
    case AnimatedProperty::Alpha: return "alpha";
    case AnimatedProperty::FillAmount: return "fillAmount";
    case AnimatedProperty::Sprite: return "sprite";
  }
  return "?";
}

int PropertyArity(AnimatedProperty property) {
  switch (property) {
    case AnimatedProperty::Position:
    case AnimatedProperty::Scale: return 3;
    case AnimatedProperty::Color: return 4;
    case AnimatedProperty::Sprite: return 0;
    default: return 1;
  }
}

bool IsStepped(AnimatedProperty property) {
  return property == AnimatedProperty::Active || property == AnimatedProperty::Sprite;
}

const Keyframe& AnimationTrack::KeyAt(float time) const {
  ENGINE_ASSERT(!keys.empty(), "an animation track needs at least one key");
  // Finds the first key later than `time`, so the one before it is in force. Of two keys at the
  // same time the later in the list wins.
  auto after =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
  return after == keys.begin() ? keys.front() : *(after - 1);
}

std::array<float, 4> AnimationTrack::Evaluate(float time) const {
  const Keyframe& before = KeyAt(time);
  // The last-key test must come before `next` is read, as that is simply the following element of
  // keys. Times ahead of the first key hold its value.
  if (IsStepped(property) || &before == &keys.back() || time <= before.time) return before.value;
  const Keyframe& next = *(&before + 1);
  float span = next.time - before.time;
  // With keys at 0.5 and 1, time 0.75 gives t = 0.5.
  float t = span > 0 ? (time - before.time) / span : 1.0f;
  std::array<float, 4> value{};
  for (std::size_t i = 0; i < value.size(); ++i) value[i] = Lerp(before.value[i], next.value[i], t);
  return value;
}

}  // namespace engine
