/*
 * Advances the engine frame by frame and keeps the tables a frame works on: object slots, lists of
 * enabled behaviours, the start queue, hooks and time values. One global pointer names the live
 * World, and object lookups go through it. Behaviours enter the lists through AddToUpdateList and
 * the start queue through QueueStart; Step drains the queue and then walks the lists. Callbacks
 * may change a list or the hooks during a walk, so removal only blanks an entry, and blanks are
 * squeezed out once no walk is running.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/base/Assert.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/WorldState.h"

namespace engine {

namespace {
World* gCurrent = nullptr;
// Serials are unique across every World of the process.
std::uint64_t gNextSerial = 1;
}  // namespace

namespace detail {

Object* ResolveObject(ObjectId id) { return gCurrent ? gCurrent->state().Resolve(id) : nullptr; }

WorldState& CurrentState() {
  ENGINE_ASSERT(gCurrent, "no World exists: create an engine::World first");
  return gCurrent->state();
}

WorldState::WorldState(std::unique_ptr<Clock> clockIn) : clock(std::move(clockIn)) {
  if (!clock) clock = std::make_unique<ManualClock>();
  slots.emplace_back();  // slot 0 stays empty so a zero id never resolves
}

// An id pairs a slot with a serial that is not handed out again. If slot 5 held serial 40 and is
// reused with serial 41, the old id {5, 40} fails the check in Resolve and gives null, not the new
// object.
void WorldState::Register(Object* object) {
  ENGINE_ASSERT(object->id_.serial == 0, "object registered twice");
  std::uint32_t slot;
  if (!freeSlots.empty()) {
    slot = freeSlots.back();
    freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
  }
  object->id_ = {slot, gNextSerial++};
  slots[slot] = {object, object->id_.serial};
}

// A repeated call returns early because the first one zeroes the id. The serial comparison keeps
// an object from clearing a slot that now belongs to another.
void WorldState::Unregister(Object* object) {
  ObjectId id = object->id_;
  if (id.serial == 0) return;
  if (id.slot < slots.size() && slots[id.slot].serial == id.serial) {
    slots[id.slot] = {};
    freeSlots.push_back(id.slot);
  }
  object->id_ = {};
}

void WorldState::RegisterTree(GameObject* object) {
  Register(object);
  for (auto& component : object->components_) Register(component.get());
  for (auto& child : object->children_) RegisterTree(child.get());
}

void WorldState::UnregisterTree(GameObject* object) {
  for (auto& child : object->children_) UnregisterTree(child.get());
  for (auto& component : object->components_) Unregister(component.get());
  Unregister(object);
}

Scene& WorldState::CreationScene() { return scenes->activeScene(); }

void WorldState::AddToUpdateList(Behaviour* behaviour) {
  ENGINE_ASSERT(behaviour->enabledSlots_[ALL_ENABLED] < 0, "behaviour enabled twice");
  // The callback mask is looked up by the dynamic type once and kept, so enabling the behaviour
  // again skips the registry.
  if (!behaviour->frameCallbacksKnown_) {
    behaviour->frameCallbacks_ = ComponentRegistry::FrameCallbacksOf(typeid(*behaviour));
    behaviour->frameCallbacksKnown_ = true;
  }
  // Entries go at the end, past the count ForEachEnabled took at its start, so a behaviour enabled
  // during a pass is first met by the next one.
  auto add = [behaviour](BehaviourList& list, int& slot) {
    slot = static_cast<int>(list.entries.size());
    list.entries.push_back(behaviour);
  };
  int* slots = behaviour->enabledSlots_;
  add(enabled[ALL_ENABLED], slots[ALL_ENABLED]);
  if (behaviour->frameCallbacks_ & FRAME_UPDATE) add(enabled[UPDATING], slots[UPDATING]);
  if (behaviour->frameCallbacks_ & FRAME_FIXED_UPDATE) add(enabled[FIXED_UPDATING], slots[FIXED_UPDATING]);
  if (behaviour->frameCallbacks_ & FRAME_LATE_UPDATE) add(enabled[LATE_UPDATING], slots[LATE_UPDATING]);
}

void WorldState::RemoveFromUpdateList(Behaviour* behaviour) {
  for (int which = 0; which < ENABLED_LISTS; ++which) {
    int& slot = behaviour->enabledSlots_[which];
    if (slot < 0) continue;
    // A running pass indexes this list, so the entry is blanked in place; erasing it would shift
    // later behaviours and make the pass skip one.
    enabled[which].entries[static_cast<std::size_t>(slot)] = nullptr;
    ++enabled[which].holes;
    slot = -1;
  }
  if (iterating == 0) SqueezeEnabledLists();
}

void WorldState::SqueezeEnabledLists() {
  for (int which = 0; which < ENABLED_LISTS; ++which) {
    BehaviourList& list = enabled[which];
    // With 8 entries, 2 holes are left alone (8 <= 8), while 3 holes trigger a squeeze (12 > 8).
    if (list.holes * 4 <= list.entries.size()) continue;
    std::size_t kept = 0;
    for (Behaviour* behaviour : list.entries) {
      if (!behaviour) continue;
      behaviour->enabledSlots_[which] = static_cast<int>(kept);
      // The write position never passes the read position, so compacting in place loses no entry
      // and keeps the enabling order.
      list.entries[kept++] = behaviour;
    }
    list.entries.resize(kept);
    list.holes = 0;
  }
}

void WorldState::QueueStart(Behaviour* behaviour) {
  if (behaviour->started_ || behaviour->startQueued_) return;
  behaviour->startQueued_ = true;
  startQueue.emplace_back(behaviour);
}

void WorldState::RunStarts() {
  if (startQueue.empty()) return;
  // The swap leaves an empty queue for behaviours enabled from within a Start; those wait for the
  // next RunStarts call.
  std::vector<Ref<Behaviour>> queue;
  queue.swap(startQueue);
  for (const Ref<Behaviour>& ref : queue) {
    Behaviour* behaviour = ref.Get();
    if (!behaviour) continue;
    behaviour->startQueued_ = false;
    // Disabled again before its turn: it queues again when re-enabled.
    if (behaviour->started_ || !behaviour->enableCalled_ || behaviour->destroyMarked_) continue;
    // Set before the call, so a Start that throws is logged and not tried again.
    behaviour->started_ = true;
    SafeCall(behaviour, "Start", [&] { behaviour->Start(); });
  }
}

void WorldState::RunHooks(FrameStage stage) {
  ++runningHooks;
  // Hooks added by a running hook lie beyond this count and first run the next time their stage
  // comes round. Adding one can also reallocate the vector, another reason to call a copy of the
  // function.
  const std::size_t count = hooks.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (hooks[i].stage != stage || !hooks[i].run) continue;
    std::function<void()> run = hooks[i].run;  // the hook may remove itself
    try {
      run();
    } catch (const std::exception& e) {
      LogError(std::string("frame hook threw: ") + e.what());
    } catch (...) {
      LogError("frame hook threw an unknown exception");
    }
  }
  --runningHooks;
  if (runningHooks == 0) std::erase_if(hooks, [](const Hook& hook) { return !hook.run; });
}

void WorldState::AdvanceTime() {
  const double unscaled = clock->AdvanceFrame(time.targetFrameRate);
  time.frameCount++;
  time.unscaledDeltaTime = unscaled;
  time.unscaledTime += unscaled;
  // The cap applies after scaling and to scaled time only: a 0.2 s frame at time scale 2 gives
  // 0.4, cut to 1/3, while unscaledTime still gains 0.2.
  time.deltaTime = std::min(unscaled * time.timeScale, static_cast<double>(Time::MAXIMUM_DELTA_TIME));
  time.time += time.deltaTime;
  time.realtimeAtFrame = clock->Now();
}

void WorldState::RunFixedSteps() {
  // A backlog beyond one maximum frame is dropped rather than run in a burst.
  const int cap = static_cast<int>(Time::MAXIMUM_DELTA_TIME / time.fixedDeltaTime) + 2;
  int steps = 0;
  // Time short of a full step carries over. With 0.02 s steps at 60 fps, time 0.0167 runs none and
  // 0.0333 runs one, leaving 0.0133 for the next frame.
  while (time.fixedTime + time.fixedDeltaTime <= time.time + Time::TIME_TOLERANCE) {
    if (steps == cap) {
      // At the default step the cap is 16 + 2 = 18; reaching it moves fixedTime up to the present,
      // so the remaining steps are never run.
      time.fixedTime = time.time;
      break;
    }
    ++steps;
    time.fixedTime += time.fixedDeltaTime;
    time.fixedStepCount++;
    time.inFixedStep = true;
    RunHooks(FrameStage::Physics);
    ForEachEnabled(
        true, "FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); }, FRAME_FIXED_UPDATE);
    RunFixedWaiters();
    time.inFixedStep = false;
  }
}

}  // namespace detail

Object::~Object() { Unregister(); }

void Object::Unregister() {
  // With no current World there is no table to update, so an object that outlives it only clears
  // its own id.
  if (id_.serial != 0 && gCurrent) gCurrent->state().Unregister(this);
  id_ = {};
}

World::World(std::unique_ptr<Clock> clock) : state_(std::make_unique<detail::WorldState>(std::move(clock))) {
  ENGINE_ASSERT(!gCurrent, "a World already exists: destroy it before making another");
  // Set before the SceneManager is built, so code run by its constructor can already find the
  // current World.
  gCurrent = this;
  state_->scenes = std::make_unique<SceneManager>();
}

World::~World() {
  {
    // Objects destroyed here have their memory released when this scope closes, while the World is
    // still current and its tables still exist.
    detail::BusyScope busy(*state_);
    state_->scenes->DestroyAll();
  }
  // Sequences still waiting are owned by these lists as raw pointers, so both the coroutine frame
  // and its state must be freed by hand.
  for (auto* list : {&state_->timeWaiters, &state_->fixedWaiters, &state_->endOfFrameWaiters})
    for (detail::SequenceState* sequence : *list) {
      if (sequence->root) sequence->root.destroy();
      delete sequence;
    }
  state_->scenes.reset();
  gCurrent = nullptr;
}

World& World::Current() {
  ENGINE_ASSERT(gCurrent, "no World exists: create an engine::World first");
  return *gCurrent;
}

World* World::CurrentOrNull() { return gCurrent; }

void World::Step() {
  detail::WorldState& s = *state_;
  ENGINE_ASSERT(!s.stepping, "World::Step called from inside a frame");
  ENGINE_ASSERT(gCurrent == this, "World::Step on a World that is not the current one");
  detail::BusyScope busy(s);
  s.stepping = true;
  s.AdvanceTime();
  s.RunHooks(FrameStage::BeginFrame);
  s.RunStarts();
  s.RunFixedSteps();
  // Catches behaviours queued by the first round of Starts or by the fixed steps, so they can
  // receive Update in this same frame.
  s.RunStarts();
  s.ForEachEnabled(
      true, "Update", [](Behaviour& b) { b.Update(); }, FRAME_UPDATE);
  s.RunInvokes();
  s.RunTimeWaiters();
  s.ForEachEnabled(
      true, "LateUpdate", [](Behaviour& b) { b.LateUpdate(); }, FRAME_LATE_UPDATE);
  s.RunHooks(FrameStage::Render);
  s.RunEndOfFrameWaiters();
  s.RunHooks(FrameStage::EndFrame);
  s.RunDeferredDestruction();
  s.scenes->EndFrame();
  s.stepping = false;
}

void World::Step(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

void World::SetSeenFilter(std::function<bool()> filter) { state_->seenFilter = std::move(filter); }

bool World::FrameIsSeen() const { return !state_->seenFilter || state_->seenFilter(); }

int World::AddHook(FrameStage stage, std::function<void()> hook) {
  ENGINE_ASSERT(hook, "AddHook needs a function");
  int id = state_->nextHookId++;
  state_->hooks.push_back({id, stage, std::move(hook)});
  return id;
}

void World::RemoveHook(int hookId) {
  // Blanking the function stops the hook at once, even later in the stage now running. Erasing
  // waits until no hooks run, because RunHooks relies on its indices and count.
  for (detail::Hook& hook : state_->hooks)
    if (hook.id == hookId) hook.run = nullptr;
  if (state_->runningHooks == 0) std::erase_if(state_->hooks, [](const detail::Hook& hook) { return !hook.run; });
}

void World::SendApplicationFocus(bool hasFocus) {
  detail::BusyScope busy(*state_);
  // Passing false includes enabled behaviours whose Start has not run yet, unlike the frame passes
  // in Step.
  state_->ForEachEnabled(false, "OnApplicationFocus", [&](Behaviour& b) { b.OnApplicationFocus(hasFocus); });
}

void World::SendApplicationPause(bool paused) {
  detail::BusyScope busy(*state_);
  state_->ForEachEnabled(false, "OnApplicationPause", [&](Behaviour& b) { b.OnApplicationPause(paused); });
}

void World::SendApplicationQuit() {
  detail::BusyScope busy(*state_);
  state_->ForEachEnabled(false, "OnApplicationQuit", [](Behaviour& b) { b.OnApplicationQuit(); });
}

SceneManager& World::scenes() { return *state_->scenes; }
Clock& World::clock() { return *state_->clock; }

}  // namespace engine
