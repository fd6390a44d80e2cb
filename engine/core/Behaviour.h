#pragma once
// Behaviour: a component with a lifecycle, driven by the World.
//
//   Awake        once, when the object is first active in the hierarchy (even
//                if the behaviour itself is disabled)
//   OnEnable     each time it becomes active and enabled
//   Start        once, before its first Update/FixedUpdate; a behaviour
//                enabled during a frame's Update starts on the next frame
//   Update, FixedUpdate, LateUpdate  while active, enabled and started
//   OnDisable    each time it stops being active and enabled (also before
//                OnDestroy)
//   OnDestroy    when removed, if it was ever awake
// Disabling or deactivating stops its sequences; Invokes run on until they
// are cancelled or the object is destroyed (a screen sets them up before it
// is shown).
// An exception thrown from a callback is logged; it never leaves the frame.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Methods.h"
#include "engine/core/Sequence.h"

namespace engine {

// The callbacks the frame loop makes every frame or fixed step, as bits.
enum FrameCallback : std::uint8_t {
  FRAME_UPDATE = 1,
  FRAME_FIXED_UPDATE = 2,
  FRAME_LATE_UPDATE = 4,
  EVERY_FRAME_CALLBACK = FRAME_UPDATE | FRAME_FIXED_UPDATE | FRAME_LATE_UPDATE
};

class Behaviour : public Component {
 public:
  ~Behaviour() override;
  Behaviour* AsBehaviour() final { return this; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // The object is active in the hierarchy and this behaviour is enabled.
  bool isActiveAndEnabled() const { return enableCalled_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}
  virtual void OnParticleCollision(GameObject& other) { (void)other; }

  // Runs the sequence up to its first wait. Starting one on a behaviour that
  // is not active and enabled logs an error and returns an empty handle.
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(SequenceHandle handle);
  void StopAllSequences();
  bool IsSequenceRunning(SequenceHandle handle) const;

  // Calls the method registered by name after `seconds` of scaled time (at
  // the earliest in the next frame, after Update). Logs and does nothing when
  // the class has no such method.
  void Invoke(std::string_view methodName, float seconds);
  // As Invoke, then every `repeatRate` seconds until cancelled.
  void InvokeRepeating(std::string_view methodName, float seconds, float repeatRate);
  void CancelInvoke(std::string_view methodName);
  void CancelInvoke();
  bool IsInvoking(std::string_view methodName) const;
  bool IsInvoking() const;

  // Calls a method registered with ENGINE_METHODS; false (and a log line)
  // when the class has none by that name.
  bool CallMethod(std::string_view methodName);
  bool HasMethod(std::string_view methodName) const;

  // The frame callbacks class T overrides: &T::Update names Behaviour only
  // when no class on the way to T declares its own. An override the check
  // cannot see counts as one.
  template <class T>
  static constexpr std::uint8_t FrameCallbacksOf() {
    constexpr bool keepsUpdate = requires { requires std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>; };
    constexpr bool keepsFixedUpdate = requires {
      requires std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
    };
    constexpr bool keepsLateUpdate = requires {
      requires std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
    };
    return (keepsUpdate ? 0 : FRAME_UPDATE) | (keepsFixedUpdate ? 0 : FRAME_FIXED_UPDATE) |
           (keepsLateUpdate ? 0 : FRAME_LATE_UPDATE);
  }

  // Root of the ENGINE_METHODS chain; subclasses override through the macro.
  void EngineMethodsTag_() const {}
  static const MethodTable& StaticMethodTable();
  virtual const MethodTable& methodTable() const { return StaticMethodTable(); }

 protected:
  Behaviour() = default;
  // A copy keeps `enabled` and nothing of the original's running state.
  Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

 private:
  friend class GameObject;
  friend struct detail::WorldState;

  // Brings the lifecycle in line with the object's state and `enabled`.
  void Activate();
  void Deactivate();
  bool CanRunSequences() const;

  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  // Its slot in each of the world's lists of enabled behaviours it is on.
  int enabledSlots_[4] = {-1, -1, -1, -1};
  // The frame callbacks the loop makes to it, looked up when first enabled.
  std::uint8_t frameCallbacks_ = 0;
  bool frameCallbacksKnown_ = false;
  std::vector<detail::SequenceState*> sequences_;
};

}  // namespace engine
