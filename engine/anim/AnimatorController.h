#pragma once
// An animator controller: named states, each playing a clip, shared by every
// Animator that uses it. Loaded from JSON resources ("Animations/Popup.controller"):
//
//   { "clips": [ { "name": "Fade Out", "length": 0.3, "loop": false,
//                  "tracks": [ { "path": "Panel", "property": "alpha",
//                                "keys": [[0, 1], [0.3, 0]] } ],
//                  "events": [ { "time": 0.3, "method": "OnFaded" } ] } ],
//     "states": [ { "name": "Idle" },
//                 { "name": "Fade Out", "clip": "Fade Out", "speed": 1, "next": "Idle" } ] }
//
// A key is [time, values...]: "active" takes a bool or 0/1, "sprite" a
// resource path, the others 1 to 4 numbers (a key with fewer numbers than the
// property has leaves the rest as they are). A state's clip defaults to the
// clip of its own name; "next" is the state that follows when a clip that
// does not loop has played to its end. The first state is the default state.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // may be empty: the state animates nothing
  float speed = 1;
  int next = -1;  // index of the state that follows the clip's end, -1 for none
};

struct AnimatorController {
  std::string source;  // the resource path or file it came from
  std::vector<AnimatorState> states;
  std::vector<std::shared_ptr<const AnimationClip>> clips;

  // Index of the state, -1 when there is none of that name.
  int StateIndex(std::string_view name) const;
  // Length of the clip with that name (the last one when several share it); 0 when none.
  float GetClipLength(std::string_view clipName) const;

  // Bad content is logged with `source` and the place in the file; nullptr then.
  static std::shared_ptr<const AnimatorController> Parse(std::string_view text, std::string_view source);
  // By resource path; loaded once and shared. nullptr (logged) when missing or bad.
  static std::shared_ptr<const AnimatorController> Load(std::string_view path);
  static void ClearCache();
};

}  // namespace engine
