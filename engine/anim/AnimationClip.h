#pragma once
// Animation data: a clip is a set of keyframe tracks on child paths of the
// animated object plus timed events. Values interpolate linearly between
// keys; "active" and "sprite" step (a key holds until the next one).
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Sprite;

enum class AnimatedProperty {
  Active,      // 1 value, stepped: >= 0.5 is active
  Position,    // anchored position on UI elements, local position otherwise
  Scale,       // local scale
  Rotation,    // local rotation in degrees about z
  Color,       // graphic colour, 4 values
  Alpha,       // canvas group alpha when there is one, else the graphic's alpha
  FillAmount,  // image fill amount
  Sprite,      // image sprite, stepped
};

// The name used in clip files ("position", "fillAmount" ...).
std::string_view PropertyName(AnimatedProperty property);
// How many numbers a key of the property carries (0 for sprites).
int PropertyArity(AnimatedProperty property);
bool IsStepped(AnimatedProperty property);

struct Keyframe {
  float time = 0;
  std::array<float, 4> value{};
  std::string spritePath;          // sprite keys only
  std::shared_ptr<Sprite> sprite;  // resolved spritePath, may be missing
};

struct AnimationTrack {
  std::string path;  // child path from the animator's object; empty = itself
  AnimatedProperty property = AnimatedProperty::Position;
  // Numbers per key; a property's later values are left as they are.
  int valueCount = 0;
  std::vector<Keyframe> keys;  // sorted by time, at least one

  // The key in force at `time` (the last one at or before it, else the first).
  const Keyframe& KeyAt(float time) const;
  // Interpolated value at `time`; stepped properties give KeyAt's value.
  std::array<float, 4> Evaluate(float time) const;
};

struct AnimationEvent {
  float time = 0;
  std::string method;  // called by name on the animated object's behaviours
};

struct AnimationClip {
  std::string name;
  float length = 0;  // seconds
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // sorted by time
};

}  // namespace engine
