#pragma once
// The inside of a World, shared by the core's own sources only (not part of
// the API): object table, update list, scheduler queues, time and hooks.
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine::detail {

// Durations given as float seconds, snapped to whole microseconds so that
// 0.1f means 0.1 s against the double-precision clocks.
inline double Seconds(float seconds) { return std::round(static_cast<double>(seconds) * 1e6) / 1e6; }

// One started sequence with the chain of children it is running.
struct SequenceState {
  Sequence::Handle root;
  Sequence::Handle leaf;  // the innermost running child, resumed next
  Behaviour* owner = nullptr;
  std::uint64_t id = 0;
  WaitKind kind = WaitKind::None;
  double target = 0;
  int frame = 0;               // frame in which the current wait began
  std::int64_t fixedStep = 0;  // fixed step in which the current wait began
  std::function<bool()>* predicate = nullptr;
  bool running = false;
  bool stopped = false;
  std::exception_ptr error;
};

struct InvokeEntry {
  Ref<Behaviour> owner;
  std::string method;
  double due = 0;
  double repeatRate = 0;  // 0: once
  int frame = 0;          // frame in which it was (re)scheduled
  bool cancelled = false;
};

struct TimeState {
  double time = 0;
  double deltaTime = 0;
  double unscaledTime = 0;
  double unscaledDeltaTime = 0;
  double realtimeAtFrame = 0;
  double fixedTime = 0;
  double fixedDeltaTime = 0.02;
  double timeScale = 1;
  std::int64_t fixedStepCount = 0;
  int frameCount = 0;
  int targetFrameRate = Time::DEFAULT_TARGET_FRAME_RATE;
  bool inFixedStep = false;
};

struct Hook {
  int id;
  FrameStage stage;
  std::function<void()> run;
};

struct WorldState {
  explicit WorldState(std::unique_ptr<Clock> clockIn);

  // Objects
  struct Slot {
    Object* object = nullptr;
    std::uint64_t serial = 0;
  };
  void Register(Object* object);
  void Unregister(Object* object);
  void RegisterTree(GameObject* object);
  void UnregisterTree(GameObject* object);
  Object* Resolve(ObjectId id) const {
    if (id.serial == 0 || id.slot >= slots.size()) return nullptr;
    const Slot& slot = slots[id.slot];
    return slot.serial == id.serial ? slot.object : nullptr;
  }
  Scene& CreationScene();

  // Behaviours that are active and enabled, in the order they were enabled.
  void AddToUpdateList(Behaviour* behaviour);
  void RemoveFromUpdateList(Behaviour* behaviour);
  void SqueezeEnabledLists();
  // With a frame callback for `overriding`, only the behaviours whose class
  // overrides it: the others would run an empty function.
  template <class F>
  void ForEachEnabled(bool startedOnly, const char* what, F&& call, std::uint8_t overriding = 0);
  void QueueStart(Behaviour* behaviour);
  void RunStarts();

  // Sequences
  void Resume(SequenceState* state);
  void Enqueue(SequenceState* state);
  void Stop(SequenceState* state);
  void Finish(SequenceState* state);
  void RunTimeWaiters();
  void RunFixedWaiters();
  void RunEndOfFrameWaiters();

  // Invokes
  void RunInvokes();
  void CancelInvokes(const Behaviour* owner, const std::string* method);

  // Destruction
  void Bury(std::unique_ptr<GameObject> object);
  void Bury(std::unique_ptr<Component> component);
  void RunDeferredDestruction();
  void FreeGraveyard();

  void RunHooks(FrameStage stage);
  void AdvanceTime();
  void RunFixedSteps();

  template <class F>
  static void SafeCall(const Behaviour* behaviour, const char* what, F&& call);

  std::unique_ptr<Clock> clock;
  TimeState time;
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;

  // Enabled behaviours in the order they were enabled: all of them (for the
  // application events) and, per frame callback, those whose class overrides
  // it, so a frame pass meets only the behaviours it calls. A disabled one
  // leaves holes; a list is squeezed only once its holes are a quarter of
  // it, because that renumbers everything behind the first hole.
  enum EnabledList : std::uint8_t { ALL_ENABLED, UPDATING, FIXED_UPDATING, LATE_UPDATING, ENABLED_LISTS };
  struct BehaviourList {
    std::vector<Behaviour*> entries;
    std::size_t holes = 0;
  };
  BehaviourList enabled[ENABLED_LISTS];
  static_assert(std::extent_v<decltype(Behaviour::enabledSlots_)> == ENABLED_LISTS);
  int iterating = 0;
  std::vector<Ref<Behaviour>> startQueue;

  std::uint64_t nextSequenceId = 1;
  std::vector<SequenceState*> timeWaiters, fixedWaiters, endOfFrameWaiters, scratchWaiters;

  std::vector<InvokeEntry> invokes;
  int runningInvokes = 0;

  struct DelayedDestroy {
    ObjectId id;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys;
  std::vector<ObjectId> destroyQueue;
  std::vector<std::unique_ptr<GameObject>> graveyard;
  std::vector<std::unique_ptr<Component>> componentGraveyard;
  int busy = 0;
  bool stepping = false;

  std::vector<Hook> hooks;
  std::function<bool()> seenFilter;
  int nextHookId = 1;
  int runningHooks = 0;

  std::unique_ptr<SceneManager> scenes;
};

// Asserts that a World exists.
WorldState& CurrentState();

// Keeps memory of objects destroyed during an engine call alive until the
// outermost call returns, so no caller is left holding a freed pointer.
class BusyScope {
 public:
  BusyScope() : state_(CurrentState()) { ++state_.busy; }
  explicit BusyScope(WorldState& state) : state_(state) { ++state_.busy; }
  ~BusyScope() {
    if (--state_.busy == 0) state_.FreeGraveyard();
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  WorldState& state_;
};

template <class F>
void WorldState::SafeCall(const Behaviour* behaviour, const char* what, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    LogError(behaviour->Describe() + ": exception in " + what + ": " + e.what());
  } catch (...) {
    LogError(behaviour->Describe() + ": unknown exception in " + what);
  }
}

template <class F>
void WorldState::ForEachEnabled(bool startedOnly, const char* what, F&& call, std::uint8_t overriding) {
  const EnabledList which = overriding == FRAME_UPDATE         ? UPDATING
                            : overriding == FRAME_FIXED_UPDATE ? FIXED_UPDATING
                            : overriding == FRAME_LATE_UPDATE  ? LATE_UPDATING
                                                               : ALL_ENABLED;
  std::vector<Behaviour*>& list = enabled[which].entries;
  ++iterating;
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = list[i];
    if (!behaviour || behaviour->destroyMarked_ || (startedOnly && !behaviour->started_)) continue;
    SafeCall(behaviour, what, [&] { call(*behaviour); });
  }
  --iterating;
  if (iterating == 0) SqueezeEnabledLists();
}

}  // namespace engine::detail
