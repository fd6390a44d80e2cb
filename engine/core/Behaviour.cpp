/*
 * Runs a behaviour's life: waking, enabling and disabling, its sequences, and its calls by name.
 * Activate and Deactivate pair OnEnable with OnDisable through enableCalled_, and enter or remove
 * the behaviour in the world's update list. Delayed calls are entries in one list held by the
 * WorldState; InvokeRepeating adds them, CancelInvokes marks them, and RunInvokes makes the due
 * ones through CallMethod. User code may call back into any of this, so flags and lists are put in
 * order before it runs.
 */
#include "engine/core/Behaviour.h"

#include <algorithm>

#include "engine/base/Assert.h"
#include "engine/core/WorldState.h"

namespace engine {

// Searches this table and then its parents, so an entry in a derived class hides one of the same
// name further up.
const MethodTable::Call* MethodTable::Find(std::string_view name) const {
  for (const MethodTable* table = this; table; table = table->parent_)
    for (const auto& [entryName, call] : table->entries_)
      if (entryName == name) return &call;
  return nullptr;
}

// The root of each chain: no parent and no entries, which is where Find gives up.
const MethodTable& Behaviour::StaticMethodTable() {
  static const MethodTable table(nullptr, {});
  return table;
}

Behaviour::~Behaviour() {
  // Stopping sequences needs the current world, which may already be gone when the behaviour is
  // destroyed.
  if (!sequences_.empty() && World::CurrentOrNull()) StopAllSequences();
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is kept even when the object is inactive; Activate reads it later.
  if (!gameObject() || !gameObject()->activeInHierarchy()) return;
  detail::BusyScope busy;
  if (enabled)
    Activate();
  else
    Deactivate();
}

void Behaviour::Activate() {
  detail::WorldState& world = detail::CurrentState();
  if (destroyMarked_ || !gameObject() || !gameObject()->activeInHierarchy()) return;
  if (!awoken_) {
    // Set before the call, so that an Activate reached from within Awake does not run it again.
    awoken_ = true;
    world.SafeCall(this, "Awake", [this] { Awake(); });
    // Awake may have switched the object off or destroyed it.
    if (destroyMarked_ || !gameObject()->activeInHierarchy()) return;
  }
  // A disabled behaviour has had its Awake by now but gets no OnEnable. enableCalled_ stops a
  // second one, for instance when Awake itself led to activation.
  if (!enabled_ || enableCalled_) return;
  enableCalled_ = true;
  world.AddToUpdateList(this);
  world.QueueStart(this);
  world.SafeCall(this, "OnEnable", [this] { OnEnable(); });
}

void Behaviour::Deactivate() {
  if (!enableCalled_) return;
  detail::WorldState& world = detail::CurrentState();
  // Cleared first, so a nested Deactivate returns at once and OnDisable runs once for each
  // OnEnable.
  enableCalled_ = false;
  world.RemoveFromUpdateList(this);
  world.SafeCall(this, "OnDisable", [this] { OnDisable(); });
  StopAllSequences();
}

bool Behaviour::CanRunSequences() const {
  return enabled_ && !destroyMarked_ && gameObject() && gameObject()->activeInHierarchy();
}

// Takes over the coroutine, so on refusal it must destroy it here. An empty or already started
// sequence is a programmer mistake and aborts; a disabled owner only logs and gives an empty
// handle.
SequenceHandle Behaviour::StartSequence(Sequence sequence) {
  Sequence::Handle root = sequence.Release();
  ENGINE_ASSERT(root, "StartSequence was given an empty Sequence");
  ENGINE_ASSERT(!root.promise().state, "a sequence can be started or awaited only once");
  if (!CanRunSequences()) {
    root.destroy();
    LogError(Describe() + ": StartSequence on a behaviour that is disabled or inactive");
    return {};
  }
  detail::WorldState& world = detail::CurrentState();
  detail::BusyScope busy(world);
  auto* state = new detail::SequenceState;
  state->root = root;
  state->leaf = root;
  state->owner = this;
  state->id = world.nextSequenceId++;
  root.promise().state = state;
  // Listed before it is resumed, so that StopSequence and IsSequenceRunning can find it from
  // within its own body.
  sequences_.push_back(state);
  // The id is copied out before Resume, and state is not read after it, as the sequence may have
  // ended by then.
  SequenceHandle handle{state->id};
  world.Resume(state);
  return handle;
}

void Behaviour::StopSequence(SequenceHandle handle) {
  if (!handle) return;
  for (detail::SequenceState* state : sequences_)
    if (state->id == handle.id) {
      detail::CurrentState().Stop(state);
      // Leaves the loop at once, since stopping a sequence may change the list being walked.
      return;
    }
}

void Behaviour::StopAllSequences() {
  if (sequences_.empty()) return;
  detail::WorldState& world = detail::CurrentState();
  std::vector<detail::SequenceState*> running;
  // The list is emptied before anything stops, and each state loses its owner, so stopping one
  // cannot disturb this loop or reach back into sequences_.
  running.swap(sequences_);
  for (detail::SequenceState* state : running) {
    state->owner = nullptr;
    world.Stop(state);
  }
}

bool Behaviour::IsSequenceRunning(SequenceHandle handle) const {
  return handle && std::any_of(sequences_.begin(), sequences_.end(),
                               [&](const detail::SequenceState* s) { return s->id == handle.id; });
}

// A repeat rate of 0 marks a call that is made once.
void Behaviour::Invoke(std::string_view methodName, float seconds) { InvokeRepeating(methodName, seconds, 0); }

void Behaviour::InvokeRepeating(std::string_view methodName, float seconds, float repeatRate) {
  if (!HasMethod(methodName)) {
    LogError(Describe() + ": Invoke of '" + std::string(methodName) + "', which is not a registered method");
    return;
  }
  // A screen is prepared (and its delayed calls set) before it is shown, so an
  // inactive object may schedule; only a destroyed one may not.
  if (!gameObject() || destroyMarked_ || gameObject()->IsDestroyed()) {
    LogError(Describe() + ": Invoke of '" + std::string(methodName) + "' on a destroyed object");
    return;
  }
  ENGINE_ASSERT(repeatRate >= 0, "InvokeRepeating needs a repeat rate of 0 or more");
  detail::WorldState& world = detail::CurrentState();
  detail::InvokeEntry entry;
  entry.owner = Ref<Behaviour>(this);
  entry.method = std::string(methodName);
  // Due times are in game time: at 10 s, a delay of 2 and a rate of 0.5 give calls due at 12,
  // 12.5, 13 and so on.
  entry.due = Time::timeAsDouble() + detail::Seconds(seconds);
  entry.repeatRate = detail::Seconds(repeatRate);
  // RunInvokes waits for a later frame than this one, so even a delay of 0 does not run in the
  // current frame.
  entry.frame = world.time.frameCount;
  world.invokes.push_back(std::move(entry));
}

void Behaviour::CancelInvoke(std::string_view methodName) {
  std::string name(methodName);
  detail::CurrentState().CancelInvokes(this, &name);
}

void Behaviour::CancelInvoke() { detail::CurrentState().CancelInvokes(this, nullptr); }

bool Behaviour::IsInvoking(std::string_view methodName) const {
  const auto& invokes = detail::CurrentState().invokes;
  Ref<Behaviour> self(this);
  return std::any_of(invokes.begin(), invokes.end(), [&](const detail::InvokeEntry& e) {
    return !e.cancelled && e.owner == self && e.method == methodName;
  });
}

bool Behaviour::IsInvoking() const {
  const auto& invokes = detail::CurrentState().invokes;
  Ref<Behaviour> self(this);
  return std::any_of(invokes.begin(), invokes.end(),
                     [&](const detail::InvokeEntry& e) { return !e.cancelled && e.owner == self; });
}

bool Behaviour::HasMethod(std::string_view methodName) const { return methodTable().Find(methodName) != nullptr; }

// Returns true when the name was found, which says nothing about how the call itself went.
bool Behaviour::CallMethod(std::string_view methodName) {
  const MethodTable::Call* call = methodTable().Find(methodName);
  if (!call) {
    LogError(Describe() + ": no method '" + std::string(methodName) + "' to call");
    return false;
  }
  detail::BusyScope busy;
  detail::WorldState::SafeCall(this, "a method called by name", [&] { (*call)(*this); });
  return true;
}

namespace detail {

// Only marks entries, because this may be called from a method that RunInvokes is running, whose
// indices must stay valid. A null method matches each entry of the owner.
void WorldState::CancelInvokes(const Behaviour* owner, const std::string* method) {
  Ref<Behaviour> target(owner);
  for (InvokeEntry& entry : invokes)
    if (entry.owner == target && (!method || entry.method == *method)) entry.cancelled = true;
}

void WorldState::RunInvokes() {
  if (invokes.empty()) return;
  ++runningInvokes;
  // Entries added by the calls below lie past this count and wait for the next pass.
  const std::size_t count = invokes.size();
  for (std::size_t i = 0; i < count; ++i) {
    InvokeEntry& entry = invokes[i];
    if (entry.cancelled || time.frameCount <= entry.frame || time.time + Time::TIME_TOLERANCE < entry.due) continue;
    Behaviour* owner = entry.owner.Get();
    if (!owner) {
      entry.cancelled = true;
      continue;
    }
    if (owner->destroyMarked_) continue;
    std::string method = entry.method;  // the call may grow the list
    if (entry.repeatRate > 0) {
      // Counts from the due time and not from now, so lateness does not add up: due at 12 and run
      // at 12.1, the next is due at 12.5. After a long frame, missed repeats are made up one per
      // frame.
      entry.due += entry.repeatRate;
      entry.frame = time.frameCount;
    } else {
      entry.cancelled = true;
    }
    // The entry reference may dangle after this call, so all changes to the entry are made before
    // it.
    owner->CallMethod(method);
  }
  --runningInvokes;
  // Only the outermost pass removes cancelled entries; a nested one would shift the list under the
  // loop that called it.
  if (runningInvokes == 0) std::erase_if(invokes, [](const InvokeEntry& e) { return e.cancelled; });
}

}  // namespace detail
}  // namespace engine
