/*
 * Turns the JSON text of an animator controller into a shared, read-only AnimatorController. Load
 * looks in a cache keyed by resource path and on a miss hands the text to Parse, which builds the
 * clips, then the states, then the links between states. That order matters, because a state finds
 * its clip by name among those already built. The parse helpers throw ContentError on the first
 * bad value and Parse turns that into one log line and nullptr, so a half-built controller never
 * reaches a caller.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/io/Json.h"
#include "engine/io/JsonLibrary.h"
#include "engine/io/Resources.h"
#include "engine/ui/AssetLookup.h"

namespace engine {
namespace {

using nlohmann::json;

// Thrown inside the parser only; Parse turns it into a log line.
struct ContentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Does not return, so the code after a failed check may rely on what was checked. The message
// leads with the place, as in: clips[0] "Fade Out".tracks[0]: needs a text "property".
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw ContentError(where + ": " + what); }

float NumberAt(const json& node, const std::string& where) {
  if (!node.is_number()) Fail(where, "expected a number, found " + std::string(node.type_name()));
  return node.get<float>();
}

// A missing key and a value of another type fail alike; an empty text passes.
std::string StringAt(const json& object, const char* key, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) Fail(where, std::string("needs a text \"") + key + "\"");
  return it->get<std::string>();
}

// The fallback covers a missing key only. A key that is present must hold a number, so an explicit
// null fails.
float OptionalNumber(const json& object, const char* key, float fallback, const std::string& where) {
  auto it = object.find(key);
  return it == object.end() ? fallback : NumberAt(*it, where + "." + key);
}

// Matches against PropertyName, so the spelling isn't repeated here. A property left out of ALL is
// rejected as unknown even if PropertyName knows it.
AnimatedProperty PropertyFrom(const std::string& name, const std::string& where) {
  static constexpr AnimatedProperty ALL[] = {
      AnimatedProperty::Active, AnimatedProperty::Position, AnimatedProperty::Scale,      AnimatedProperty::Rotation,
      AnimatedProperty::Color,  AnimatedProperty::Alpha,    AnimatedProperty::FillAmount, AnimatedProperty::Sprite};
  for (AnimatedProperty property : ALL) {
    if (PropertyName(property) == name) return property;
  }
  Fail(where, "unknown property \"" + name + "\"");
}

// valueCount belongs to the track and is passed from key to key: 0 means that no key has set it
// yet. Sprite keys leave it untouched.
Keyframe ParseKey(const json& node, AnimatedProperty property, int& valueCount, const std::string& where) {
  if (!node.is_array() || node.size() < 2) Fail(where, "a key is [time, value...]");
  Keyframe key;
  key.time = NumberAt(node[0], where + "[0]");
  const int values = static_cast<int>(node.size()) - 1;
  if (property == AnimatedProperty::Sprite) {
    if (values != 1 || !node[1].is_string()) Fail(where, "a sprite key is [time, \"resource path\"]");
    key.spritePath = node[1].get<std::string>();
    key.sprite = LookupSprite(key.spritePath);
    // A missing sprite is only a warning: the key stays, with its path and an empty sprite, and
    // the rest of the controller still loads.
    if (!key.sprite) LogWarning(where + ": sprite \"" + key.spritePath + "\" not found");
    return key;
  }
  // Only true and false are handled here; an "active" key written as 0 or 1 goes through the
  // number path below.
  if (property == AnimatedProperty::Active && values == 1 && node[1].is_boolean()) {
    key.value[0] = node[1].get<bool>() ? 1.0f : 0.0f;
    valueCount = 1;
    return key;
  }
  const int arity = PropertyArity(property);
  if (values > arity) Fail(where, "too many values for \"" + std::string(PropertyName(property)) + "\"");
  // The first key fixes the count: after [0, 1, 2] sets it to 2, a key [0.5, 3] fails because it
  // has just one value.
  if (valueCount != 0 && values != valueCount) Fail(where, "every key of a track needs the same number of values");
  valueCount = values;
  // node[0] is the time, hence the shift by one. Components past `values` keep the Keyframe's
  // initial value, and the track's valueCount tells how many were given.
  for (int i = 0; i < values; ++i) key.value[i] = NumberAt(node[i + 1], where + "[" + std::to_string(i + 1) + "]");
  return key;
}

AnimationTrack ParseTrack(const json& node, const std::string& where) {
  if (!node.is_object()) Fail(where, "a track is an object");
  AnimationTrack track;
  if (auto it = node.find("path"); it != node.end()) {
    if (!it->is_string()) Fail(where + ".path", "expected a text");
    track.path = it->get<std::string>();
  }
  track.property = PropertyFrom(StringAt(node, "property", where), where + ".property");
  auto keys = node.find("keys");
  // ParseClip calls keys.back() on the finished track, so an empty list must not get through.
  if (keys == node.end() || !keys->is_array() || keys->empty()) Fail(where, "needs a non-empty \"keys\" list");
  for (std::size_t i = 0; i < keys->size(); ++i) {
    track.keys.push_back(
        ParseKey((*keys)[i], track.property, track.valueCount, where + ".keys[" + std::to_string(i) + "]"));
  }
  // Keys may be listed in any order. After sorting, the last one has the latest time, which
  // ParseClip uses for the clip's length; keys with equal times keep their order in the text.
  std::stable_sort(track.keys.begin(), track.keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  return track;
}

std::shared_ptr<AnimationClip> ParseClip(const json& node, const std::string& where) {
  if (!node.is_object()) Fail(where, "a clip is an object");
  auto clip = std::make_shared<AnimationClip>();
  clip->name = StringAt(node, "name", where);
  const std::string at = where + " \"" + clip->name + "\"";
  if (auto it = node.find("loop"); it != node.end()) {
    if (!it->is_boolean()) Fail(at + ".loop", "expected true or false");
    clip->loop = it->get<bool>();
  }
  // Collects the latest key or event time, starting from 0, so negative times can't pull it below
  // zero.
  float lastTime = 0;
  if (auto tracks = node.find("tracks"); tracks != node.end()) {
    if (!tracks->is_array()) Fail(at + ".tracks", "expected a list");
    for (std::size_t i = 0; i < tracks->size(); ++i) {
      clip->tracks.push_back(ParseTrack((*tracks)[i], at + ".tracks[" + std::to_string(i) + "]"));
      lastTime = std::max(lastTime, clip->tracks.back().keys.back().time);
    }
  }
  if (auto events = node.find("events"); events != node.end()) {
    if (!events->is_array()) Fail(at + ".events", "expected a list");
    for (std::size_t i = 0; i < events->size(); ++i) {
      const std::string eventAt = at + ".events[" + std::to_string(i) + "]";
      const json& event = (*events)[i];
      if (!event.is_object()) Fail(eventAt, "an event is an object");
      clip->events.push_back({OptionalNumber(event, "time", 0, eventAt), StringAt(event, "method", eventAt)});
      lastTime = std::max(lastTime, clip->events.back().time);
    }
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  // Without "length" the clip ends at its last key or event: keys up to 0.3 and an event at 0.5
  // give 0.5. A given length wins even when it is shorter than that.
  clip->length = OptionalNumber(node, "length", lastTime, at);
  if (clip->length < 0) Fail(at + ".length", "must not be negative");
  return clip;
}

// Searches from the back so that a later clip hides an earlier one of the same name. State parsing
// and GetClipLength both use it and so agree on which clip a name means.
std::shared_ptr<const AnimationClip> ClipNamed(const AnimatorController& controller, std::string_view name) {
  for (auto it = controller.clips.rbegin(); it != controller.clips.rend(); ++it) {
    if ((*it)->name == name) return *it;
  }
  return nullptr;
}

std::shared_ptr<AnimatorController> ParseController(const json& root, std::string_view source) {
  if (!root.is_object()) Fail("top level", "expected an object");
  auto controller = std::make_shared<AnimatorController>();
  controller->source = std::string(source);
  if (auto clips = root.find("clips"); clips != root.end()) {
    if (!clips->is_array()) Fail("clips", "expected a list");
    for (std::size_t i = 0; i < clips->size(); ++i) {
      controller->clips.push_back(ParseClip((*clips)[i], "clips[" + std::to_string(i) + "]"));
    }
  }
  auto states = root.find("states");
  if (states == root.end() || !states->is_array() || states->empty()) Fail("states", "needs a non-empty list");
  std::vector<std::string> nextNames;
  for (std::size_t i = 0; i < states->size(); ++i) {
    const std::string where = "states[" + std::to_string(i) + "]";
    const json& node = (*states)[i];
    if (!node.is_object()) Fail(where, "a state is an object");
    AnimatorState state;
    state.name = StringAt(node, "name", where);
    const std::string at = where + " \"" + state.name + "\"";
    // StateIndex returns the first match, so a second state of the same name could never be
    // reached by name. The check runs before the state is added, so it can't find itself.
    if (controller->StateIndex(state.name) >= 0) Fail(at, "a second state of that name");
    // A clip that is named must exist. Without the key, the state's own name is tried, and finding
    // nothing is fine: the state then has no clip.
    if (node.contains("clip")) {
      std::string clipName = StringAt(node, "clip", at);
      state.clip = ClipNamed(*controller, clipName);
      if (!state.clip) Fail(at + ".clip", "no clip named \"" + clipName + "\"");
    } else {
      state.clip = ClipNamed(*controller, state.name);
    }
    state.speed = OptionalNumber(node, "speed", 1, at);
    // Kept by name for now, since a state may be followed by one listed after it. One entry is
    // added per state, even an empty one, so the indices of both lists match.
    nextNames.push_back(node.contains("next") ? StringAt(node, "next", at) : std::string());
    controller->states.push_back(std::move(state));
  }
  // All states are known now. With "Idle" at 0 and "Fade Out" at 1, a "next" of "Idle" on the
  // latter sets states[1].next to 0. An empty name leaves next at -1.
  for (std::size_t i = 0; i < nextNames.size(); ++i) {
    if (nextNames[i].empty()) continue;
    controller->states[i].next = controller->StateIndex(nextNames[i]);
    if (controller->states[i].next < 0) {
      Fail("states[" + std::to_string(i) + "].next", "no state named \"" + nextNames[i] + "\"");
    }
  }
  return controller;
}

// std::less<> lets Load search with a string_view without building a string first.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& ControllerCache() {
  static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
  return cache;
}

}  // namespace

int AnimatorController::StateIndex(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

float AnimatorController::GetClipLength(std::string_view clipName) const {
  auto clip = ClipNamed(*this, clipName);
  return clip ? clip->length : 0.0f;
}

// Only ContentError is caught here; any other exception passes on to the caller.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text, std::string_view source) {
  std::optional<json> parsed = ParseJson(text, "Animator controller " + std::string(source));
  if (!parsed) return nullptr;
  json root = std::move(*parsed);
  try {
    return ParseController(root, source);
  } catch (const ContentError& error) {
    LogError("Animator controller " + std::string(source) + ": " + error.what());
    return nullptr;
  }
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
  auto& cache = ControllerCache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto asset = Resources::Load<TextAsset>(path);
  if (!asset) {
    LogError("Animator controller " + std::string(path) + ": not found");
    return nullptr;
  }
  auto controller = Parse(asset->text, path);
  // Failures aren't stored, so a later Load of the same path tries again and logs again if it
  // still fails.
  if (controller) cache.emplace(std::string(path), controller);
  return controller;
}

// Drops only the cache's own references. Controllers still held elsewhere live on, and a later
// Load of the same path builds a separate object.
void AnimatorController::ClearCache() { ControllerCache().clear(); }

}  // namespace engine
