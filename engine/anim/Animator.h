#pragma once
// Animator: plays the states of a controller on its object and the objects
// below it. One layer. Each Update advances the current state by the frame
// time × speed (scaled time, or unscaled with UpdateMode::UnscaledTime),
// calls the events passed on the way and applies the clip's pose.
//
// Play(state) with no time starts the state from its beginning unless it is
// already the current state, which goes on undisturbed; Play(state, layer, t)
// jumps to normalised time t in any case (Play(state, -1, 0) restarts).
// Disabling the animator (or deactivating its object) returns it to the
// default state, the controller's first, unless keepStateOnDisable is set.
// Entering a state puts back what earlier states animated and this one does
// not, as it was before the animator first wrote it, so a state cut short
// leaves nothing half done.
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

struct AnimatorController;
struct AnimationTrack;
class Sprite;
enum class AnimatedProperty;

class Animator final : public Behaviour {
  ENGINE_COMPONENT(Animator)

 public:
  // Play's "no time given".
  static constexpr float CURRENT_OR_START = -std::numeric_limits<float>::infinity();

  enum class UpdateMode { Normal, UnscaledTime };

  float speed = 1;
  UpdateMode updateMode = UpdateMode::Normal;
  bool keepStateOnDisable = false;

  Animator() = default;
  // A copy starts in the default state.
  Animator(const Animator& other);

  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  // Enters the default state.
  void SetController(std::shared_ptr<const AnimatorController> controller);

  // `layer` is 0 or -1 (the only layer). An unknown state is logged and changes nothing.
  void Play(std::string_view state, int layer = -1, float normalizedTime = CURRENT_OR_START);
  // The current state's name, "" without a controller.
  std::string_view GetCurrentState() const;
  bool IsInState(std::string_view state) const;
  // Seconds into the current state over its clip's length; it keeps growing
  // past 1 (a loop's whole part counts the rounds). A state without a clip
  // (or with an empty one) reads 1.
  float normalizedTime() const;
  // Length in seconds of the controller's clip with that name (the last of
  // several); 0 when there is none.
  float GetClipLength(std::string_view clipName) const;

  // Moves the current state on by `seconds` of animation time (before speed)
  // and applies the pose; Update calls it with the frame time.
  void Advance(float seconds);

  void Update() override;
  void OnDisable() override;
  // Keys: controller (resource path), speed, updateMode (normal|unscaledTime),
  // keepStateOnDisable.
  void Configure(const Properties& properties) override;

 private:
  void Enter(int state, float seconds);
  void FireEvents(float from, float to, bool includeFrom);
  void ApplyPose();
  GameObject* Target(std::size_t track);
  void RememberDefault(const AnimationTrack& track, GameObject& target);
  void RestoreDefaultsLeftAlone();

  struct PropertyDefault {
    std::string path;
    AnimatedProperty property;
    Ref<GameObject> target;
    std::array<float, 4> value;
    std::shared_ptr<Sprite> sprite;
  };

  std::shared_ptr<const AnimatorController> controller_;
  int state_ = -1;
  float time_ = 0;           // seconds of clip time since the state was entered
  bool freshState_ = false;  // no Advance yet since the state was entered
  unsigned entries_ = 0;     // counts state entries, so events can tell the state moved on
  std::vector<Ref<GameObject>> targets_;
  std::vector<bool> targetReported_;
  std::vector<PropertyDefault> defaults_;  // what the animator found before it first wrote a property
};

}  // namespace engine
