/*
 * Plays one state of a controller at a time and writes its clip's values onto the animator's
 * object and its children. Update calls Advance, which fires the events passed, moves time_, hands
 * over to the next state when a clip ends and then applies the pose. States are entered through
 * Enter, which resets the playback data and puts back remembered values that the new clip doesn't
 * animate. It also raises entries_, by which code that runs event handlers or writes properties
 * notices that the state changed underneath it, and stops.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/RequireChild.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentErrors.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A huge frame on a short looping clip must not loop for ever.
constexpr int MAX_LOOPS_PER_ADVANCE = 1000;

// A key with two numbers changes x and y and leaves z as the caller read it.
void Assign(Vec3& target, const std::array<float, 4>& value, int count) {
  if (count > 0) target.x = value[0];
  if (count > 1) target.y = value[1];
  if (count > 2) target.z = value[2];
}

void Assign(Color& target, const std::array<float, 4>& value, int count) {
  float* channels[4] = {&target.r, &target.g, &target.b, &target.a};
  for (int i = 0; i < count && i < 4; ++i) *channels[i] = value[i];
}

// What a track writes: `count` numbers of `value` (the rest keep theirs),
// or the sprite.
struct PropertyValue {
  std::array<float, 4> value{};
  // Four suits values from ReadProperty, which are written back whole; for a Vec3 the fourth is
  // ignored.
  int count = 4;
  std::shared_ptr<Sprite> sprite;
};

// Vectors and colours are read, patched and set again, so that keys with fewer numbers keep the
// remaining components. When the target lacks the component a property needs, nothing is written.
void WriteProperty(GameObject& target, AnimatedProperty property, const PropertyValue& v) {
  Transform* transform = target.transform();
  switch (property) {
    case AnimatedProperty::Active: {
      bool active = v.value[0] >= 0.5f;
      // Set only on a change. Switching off the animator's own object can run OnDisable and so
      // enter another state in the middle of a pose.
      if (target.activeSelf() != active) target.SetActive(active);
      break;
    }
    case AnimatedProperty::Position:
      if (auto* rect = transform->As<RectTransform>()) {
        Vec3 position = rect->anchoredPosition3D();
        Assign(position, v.value, v.count);
        rect->SetAnchoredPosition3D(position);
      } else {
        Vec3 position = transform->localPosition();
        Assign(position, v.value, v.count);
        transform->SetLocalPosition(position);
      }
      break;
    case AnimatedProperty::Scale: {
      Vec3 scale = transform->localScale();
      Assign(scale, v.value, v.count);
      transform->SetLocalScale(scale);
      break;
    }
    case AnimatedProperty::Rotation: transform->SetLocalRotation(v.value[0]); break;
    case AnimatedProperty::Color:
      if (auto* graphic = target.GetComponent<Graphic>()) {
        Color color = graphic->color();
        Assign(color, v.value, v.count);
        graphic->SetColor(color);
      }
      break;
    case AnimatedProperty::Alpha:
      if (auto* group = target.GetComponent<CanvasGroup>()) {
        group->SetAlpha(v.value[0]);
      } else if (auto* graphic = target.GetComponent<Graphic>()) {
        Color color = graphic->color();
        color.a = v.value[0];
        graphic->SetColor(color);
      }
      break;
    case AnimatedProperty::FillAmount:
      if (auto* image = target.GetComponent<Image>()) image->SetFillAmount(v.value[0]);
      break;
    case AnimatedProperty::Sprite:
      if (auto* image = target.GetComponent<Image>()) {
        if (image->sprite() != v.sprite) image->SetSprite(v.sprite);
      }
      break;
  }
}

// Has to pick the same source as WriteProperty, for instance CanvasGroup before Graphic for alpha,
// or a restored default would land somewhere other than where it was read. Without the component
// the value stays at zeros and a null sprite.
PropertyValue ReadProperty(GameObject& target, AnimatedProperty property) {
  PropertyValue v;
  auto put = [&v](std::initializer_list<float> values) { std::copy(values.begin(), values.end(), v.value.begin()); };
  Transform* transform = target.transform();
  switch (property) {
    case AnimatedProperty::Active: put({target.activeSelf() ? 1.0f : 0.0f}); break;
    case AnimatedProperty::Position: {
      auto* rect = transform->As<RectTransform>();
      Vec3 p = rect ? rect->anchoredPosition3D() : transform->localPosition();
      put({p.x, p.y, p.z});
      break;
    }
    case AnimatedProperty::Scale: {
      Vec3 scale = transform->localScale();
      put({scale.x, scale.y, scale.z});
      break;
    }
    case AnimatedProperty::Rotation: put({transform->localRotation()}); break;
    case AnimatedProperty::Color:
      if (auto* graphic = target.GetComponent<Graphic>()) {
        Color c = graphic->color();
        put({c.r, c.g, c.b, c.a});
      }
      break;
    case AnimatedProperty::Alpha:
      if (auto* group = target.GetComponent<CanvasGroup>()) {
        put({group->alpha()});
      } else if (auto* graphic = target.GetComponent<Graphic>()) {
        put({graphic->color().a});
      }
      break;
    case AnimatedProperty::FillAmount:
      if (auto* image = target.GetComponent<Image>()) put({image->fillAmount()});
      break;
    case AnimatedProperty::Sprite:
      if (auto* image = target.GetComponent<Image>()) v.sprite = image->sprite();
      break;
  }
  return v;
}

void ApplyTrack(const AnimationTrack& track, float time, GameObject& target) {
  PropertyValue v{track.Evaluate(time), track.valueCount, nullptr};
  // Evaluate returns only numbers, so the sprite is fetched from the key itself.
  if (track.property == AnimatedProperty::Sprite) v.sprite = track.KeyAt(time).sprite;
  WriteProperty(target, track.property, v);
}

}  // namespace

// Copies the settings and shares the controller, but not the playback position, cached targets or
// remembered defaults, which concern the other animator's objects. The copy starts at the
// beginning of the first state.
Animator::Animator(const Animator& other)
    : Behaviour(other),
      speed(other.speed),
      updateMode(other.updateMode),
      keepStateOnDisable(other.keepStateOnDisable),
      controller_(other.controller_) {
  if (controller_) Enter(0, 0);
}

// Restarts in the first state even when the same controller is set again. Defaults remembered
// under the former controller are kept, so Enter can restore what the new one leaves alone. A null
// controller stops playback and leaves the last pose in place.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  ENGINE_ASSERT(!controller || !controller->states.empty(), "an animator controller needs at least one state");
  controller_ = std::move(controller);
  state_ = -1;
  if (controller_) Enter(0, 0);
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  ENGINE_ASSERT(layer == -1 || layer == 0, "an Animator has one layer: pass 0 or -1");
  const std::string where = gameObject() ? ObjectPath(*gameObject()) : std::string("(detached)");
  if (!controller_) {
    LogWarning("Animator on " + where + ": no controller to play \"" + std::string(state) + "\"");
    return;
  }
  int index = controller_->StateIndex(state);
  if (index < 0) {
    LogWarning("Animator on " + where + ": no state \"" + std::string(state) + "\" in " + controller_->source);
    return;
  }
  // Without an explicit time, playing the current state again is a no-op and its clock runs on.
  // With one, the state is entered afresh, even if it is the current one: 0.5 on a 2 s clip starts
  // at 1 s.
  if (normalizedTime == CURRENT_OR_START) {
    if (index != state_) Enter(index, 0);
    return;
  }
  const auto& clip = controller_->states[index].clip;
  Enter(index, clip ? normalizedTime * clip->length : 0);
}

std::string_view Animator::GetCurrentState() const {
  return state_ >= 0 ? std::string_view(controller_->states[state_].name) : std::string_view();
}

bool Animator::IsInState(std::string_view state) const { return state_ >= 0 && GetCurrentState() == state; }

// time_ isn't wrapped, so a looping 1 s clip reads 2.5 after 2.5 s. A state without a clip, or
// with one of zero length, counts as finished and gives 1.
float Animator::normalizedTime() const {
  if (state_ < 0) return 0;
  const auto& clip = controller_->states[state_].clip;
  return clip && clip->length > 0 ? time_ / clip->length : 1.0f;
}

float Animator::GetClipLength(std::string_view clipName) const {
  return controller_ ? controller_->GetClipLength(clipName) : 0.0f;
}

// The restore comes last because its writes can enter a state again, and by then this entry's
// fields are complete. Targets are looked up anew for each entry, which also lets a missing one be
// reported again.
void Animator::Enter(int state, float seconds) {
  state_ = state;
  time_ = seconds;
  freshState_ = true;
  ++entries_;
  const auto& clip = controller_->states[state].clip;
  std::size_t tracks = clip ? clip->tracks.size() : 0;
  targets_.assign(tracks, Ref<GameObject>());
  targetReported_.assign(tracks, false);
  RestoreDefaultsLeftAlone();
}

// The first value seen for a path and property is kept. Reading it again in a later state would
// record an animated value as the default.
void Animator::RememberDefault(const AnimationTrack& track, GameObject& target) {
  for (const PropertyDefault& known : defaults_) {
    if (known.property == track.property && known.path == track.path) return;
  }
  PropertyValue v = ReadProperty(target, track.property);
  defaults_.push_back({track.path, track.property, target.GetRef(), v.value, std::move(v.sprite)});
}

void Animator::RestoreDefaultsLeftAlone() {
  const auto& clip = controller_->states[state_].clip;
  const unsigned entry = entries_;
  for (const PropertyDefault& known : defaults_) {
    bool animated = clip && std::any_of(clip->tracks.begin(), clip->tracks.end(), [&](const AnimationTrack& track) {
                      return track.property == known.property && track.path == known.path;
                    });
    GameObject* target = known.target.Get();
    if (animated || !target) continue;
    WriteProperty(*target, known.property, {known.value, 4, known.sprite});
    // A write that switched the state has already run its own restore for the newer clip, so going
    // on here would overwrite properties by the old clip's list.
    if (entries_ != entry || IsDestroyed()) return;
  }
}

// A negative speed is clamped to no movement and doesn't play backwards. With a zero delta the
// pose is still applied.
void Animator::Advance(float seconds) {
  if (state_ < 0) return;
  float stateSpeed = controller_->states[state_].speed;
  float delta = std::max(0.0f, seconds * speed * stateSpeed);
  // A clip that ends hands over to its next state; the guard stops a ring of empty states.
  for (std::size_t hops = 0; hops <= controller_->states.size(); ++hops) {
    const AnimatorState& current = controller_->states[state_];
    const AnimationClip* clip = current.clip.get();
    const unsigned entry = entries_;
    const float from = time_, to = time_ + delta;
    // Read and cleared before the events fire: a handler may enter a state and set the flag again,
    // and clearing it afterwards would lose that state's events at its start time.
    const bool includeFrom = freshState_;
    freshState_ = false;
    if (clip) FireEvents(from, to, includeFrom);
    if (IsDestroyed() || entries_ != entry || state_ < 0) return;  // an event moved the animator on
    time_ = to;
    const float length = clip ? clip->length : 0.0f;
    // A state without a clip has length 0, so it hands over at once if it has a next state.
    // Looping clips never hand over.
    if ((clip && clip->loop) || current.next < 0 || time_ < length) break;
    // Converts the overshoot back from this state's speed so the next can apply its own. A 1 s
    // clip at speed 2 that reaches 1.2 leaves 0.2 / 2 = 0.1, and a next state at speed 1 starts
    // with 0.1. The animator's own speed is already included.
    float leftover = (time_ - length) / std::max(current.speed, 1e-6f);
    Enter(current.next, 0);
    delta = leftover * controller_->states[state_].speed;
  }
  ApplyPose();
}

// Fires events later than `from` and up to `to`, so one lying on a frame boundary fires once. A
// freshly entered state also takes those exactly at `from`, or an event at time 0 would be missed.
void Animator::FireEvents(float from, float to, bool includeFrom) {
  const AnimationClip& clip = *controller_->states[state_].clip;
  if (clip.events.empty()) return;
  const unsigned entry = entries_;
  const float length = clip.length;
  // A looping clip of zero length is treated as a single pass, which avoids dividing by zero.
  const bool loop = clip.loop && length > 0;
  // Starts at the cycle containing `from`. For a 1 s loop going from 0.9 to 2.1 the cycles are 0,
  // 1 and 2, so an event at 0 fires at 1 and 2, and one at 0.5 only at 1.5.
  float cycle = loop ? std::floor(from / length) * length : 0;
  for (int round = 0; round < MAX_LOOPS_PER_ADVANCE && cycle <= to; ++round, cycle += length) {
    for (const AnimationEvent& event : clip.events) {
      float at = cycle + event.time;
      bool passed = (includeFrom ? at >= from : at > from) && at <= to;
      if (!passed) continue;
      // The receivers are gathered before the first call, so behaviours added by a handler don't
      // receive this event.
      std::vector<Behaviour*> receivers;
      for (Behaviour* behaviour : gameObject()->GetComponents<Behaviour>()) {
        if (behaviour->HasMethod(event.method)) receivers.push_back(behaviour);
      }
      if (receivers.empty()) {
        LogWarning("Animator on " + ObjectPath(*gameObject()) + ": event \"" + event.method + "\" of clip \"" +
                   clip.name + "\" has no receiver");
      }
      for (Behaviour* receiver : receivers) {
        if (!receiver->IsDestroyed()) receiver->CallMethod(event.method);
        // After a state change the rest of this clip's events are dropped; Advance makes the same
        // check and leaves the new state's time alone.
        if (IsDestroyed() || entries_ != entry) return;
      }
    }
    if (!loop) break;
  }
}

// Resolves a track's path once per entry and caches the result as a Ref; if that no longer yields
// an object, the path is searched again. A missing child is warned about once per entry but looked
// for on each call, so one added later is picked up.
GameObject* Animator::Target(std::size_t track) {
  if (GameObject* cached = targets_[track].Get()) return cached;
  const AnimationTrack& animated = controller_->states[state_].clip->tracks[track];
  const std::string& path = animated.path;
  GameObject* found = path.empty() ? gameObject() : gameObject()->Find(path);
  if (found) {
    targets_[track] = found->GetRef();
    // Once per state entry, before the first write.
    RememberDefault(animated, *found);
  } else if (!targetReported_[track]) {
    targetReported_[track] = true;
    LogWarning("Animator on " + ObjectPath(*gameObject()) + ": state \"" + std::string(GetCurrentState()) +
               "\" animates \"" + path + "\", which is missing");
  }
  return found;
}

void Animator::ApplyPose() {
  const auto& clip = controller_->states[state_].clip;
  if (!clip || !gameObject()) return;
  const float length = clip->length;
  // A loop wraps, so 2.5 s into a 1 s clip samples 0.5, and exactly 1 s samples 0. Other clips are
  // held at their end.
  const float time = clip->loop && length > 0 ? std::fmod(time_, length) : std::min(time_, length);
  const unsigned entry = entries_;
  for (std::size_t i = 0; i < clip->tracks.size(); ++i) {
    if (GameObject* target = Target(i)) ApplyTrack(clip->tracks[i], time, *target);
    // Switching the animator's own object off resets it; the old clip's pose stops there.
    if (entries_ != entry || IsDestroyed()) return;
  }
}

void Animator::Update() { Advance(updateMode == UpdateMode::Normal ? Time::deltaTime() : Time::unscaledDeltaTime()); }

// Returns to the first state and restores the defaults its clip leaves alone. That state's own
// pose is written only by the next Update.
void Animator::OnDisable() {
  if (!keepStateOnDisable && controller_) Enter(0, 0);
}

// A controller that fails to load is reported and the present one stays. Settings absent from the
// properties keep their current values.
void Animator::Configure(const Properties& p) {
  if (p.Has("controller")) {
    std::string path = p.String("controller");
    auto loaded = AnimatorController::Load(path);
    if (!loaded) {
      ReportContentError(p, "controller \"" + path + "\" did not load");
    } else {
      SetController(std::move(loaded));
    }
  }
  speed = p.Float("speed", speed);
  updateMode = EnumProperty(p, "updateMode",
                            {{"normal", UpdateMode::Normal}, {"unscaledTime", UpdateMode::UnscaledTime}}, updateMode);
  keepStateOnDisable = p.Bool("keepStateOnDisable", keepStateOnDisable);
}

}  // namespace engine
