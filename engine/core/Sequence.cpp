/*
 * Runs coroutine sequences from queues. Awaiting a wait records its kind and target in the
 * SequenceState shared by a sequence and its children; once the coroutine has suspended, Resume
 * files that state in the queue for its kind, and a later pass resumes it. The leaf is the
 * coroutine to resume next: awaiting a child moves it down, and the child's end moves it back to
 * the parent. Stop leaves deleting the state to its queue or to the running Resume.
 */
#include "engine/core/Sequence.h"

#include "engine/base/Assert.h"
#include "engine/core/WorldState.h"

namespace engine {

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    // Emptied so that the other's destructor does not destroy the same frame again.
    other.handle_ = {};
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
  promise_type& promise = self.promise();
  detail::SequenceState* state = promise.state;
  // A failed child never hands control back: the whole sequence stops.
  if (promise.parent && state && !state->error) {
    state->leaf = promise.parent;
    return promise.parent;
  }
  // Control returns to WorldState::Resume, which then sees either the error or a finished root.
  return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
  // Kept instead of thrown on, so Resume can log it with the owner's name.
  if (state) state->error = std::current_exception();
}

std::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(Handle parent) noexcept {
  detail::SequenceState* state = parent.promise().state;
  ENGINE_ASSERT(state, "a sequence was awaited outside a started sequence");
  ENGINE_ASSERT(!child.promise().state, "a sequence can be started or awaited only once");
  // Sharing the state lets a wait inside the child suspend the whole chain as one queue entry.
  child.promise().state = state;
  child.promise().parent = parent;
  state->leaf = child;
  return child;
}

namespace detail {

void WaitAwaiter::await_suspend(Sequence::Handle self) const noexcept {
  SequenceState* state = self.promise().state;
  ENGINE_ASSERT(state, "a wait was awaited outside a started sequence (use Behaviour::StartSequence)");
  const TimeState& time = CurrentState().time;
  state->leaf = self;
  state->kind = kind;
  // These stamps keep a wait from ending in the frame or fixed step in which it began.
  state->frame = time.frameCount;
  state->fixedStep = time.fixedStepCount;
  if (kind == WaitKind::Time) state->target = Time::timeAsDouble() + Seconds(static_cast<float>(seconds));
  if (kind == WaitKind::Realtime) state->target = Time::realtimeAsDouble() + Seconds(static_cast<float>(seconds));
}

void UntilAwaiter::await_suspend(Sequence::Handle self) noexcept {
  SequenceState* state = self.promise().state;
  ENGINE_ASSERT(state, "Until was awaited outside a started sequence (use Behaviour::StartSequence)");
  ENGINE_ASSERT(predicate, "Until needs a predicate");
  state->leaf = self;
  state->kind = WaitKind::Until;
  state->frame = CurrentState().time.frameCount;
  // The predicate lives in the awaiter, inside the suspended coroutine's frame, so the pointer is
  // good only until the resume; Resume clears it first.
  state->predicate = &predicate;
}

namespace {
void LogFailure(const SequenceState& state) {
  std::string what = "unknown exception";
  try {
    // Rethrowing is the way to reach the exception's type; one not derived from std::exception
    // keeps the default text.
    std::rethrow_exception(state.error);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {}
  LogError((state.owner ? state.owner->Describe() : std::string("a sequence")) +
           ": sequence stopped by an exception: " + what);
}
}  // namespace

void WorldState::Resume(SequenceState* state) {
  // Reset so that the assert below can tell whether the coroutine recorded a new wait before
  // suspending.
  state->kind = WaitKind::None;
  state->predicate = nullptr;
  // While this is set, Stop only marks the sequence, so one that stops itself does not destroy the
  // frame it is executing in.
  state->running = true;
  state->leaf.resume();
  state->running = false;
  if (state->error) {
    LogFailure(*state);
    state->stopped = true;
  }
  if (state->stopped || state->root.done()) {
    // Deletes the state, so nothing may touch it afterwards.
    Finish(state);
    return;
  }
  ENGINE_ASSERT(state->kind != WaitKind::None,
                "a sequence awaited something other than Wait, WaitRealtime, NextFrame, EndOfFrame, "
                "FixedStep, Until or another Sequence");
  Enqueue(state);
}

void WorldState::Enqueue(SequenceState* state) {
  switch (state->kind) {
    case WaitKind::FixedStep: fixedWaiters.push_back(state); break;
    case WaitKind::EndOfFrame: endOfFrameWaiters.push_back(state); break;
    // Timed, next-frame and Until waits share this queue; Ready tells them apart.
    default: timeWaiters.push_back(state); break;
  }
}

void WorldState::Stop(SequenceState* state) {
  if (state->stopped) return;
  state->stopped = true;
  if (state->owner) std::erase(state->owner->sequences_, state);
  // From here on the owner is null, which is why each pass checks stopped before it reads the
  // owner.
  state->owner = nullptr;
  // A running sequence is finished by whoever resumed it, once it suspends;
  // a queued one is freed by its queue.
  if (!state->running && state->root) {
    state->root.destroy();
    // The queue later deletes only the state; the frame is already gone.
    state->root = {};
  }
}

void WorldState::Finish(SequenceState* state) {
  if (state->owner) std::erase(state->owner->sequences_, state);
  if (state->root) state->root.destroy();
  delete state;
}

namespace {
bool Ready(const SequenceState& state, const TimeState& time) {
  // A wait begun in frame 10 is ready in frame 11 at the earliest, even one of 0 seconds.
  if (time.frameCount <= state.frame) return false;
  switch (state.kind) {
    case WaitKind::Time: return time.time + Time::TIME_TOLERANCE >= state.target;
    case WaitKind::Realtime: return time.realtimeAtFrame + Time::TIME_TOLERANCE >= state.target;
    default: return true;
  }
}
}  // namespace

// Each pass works on the queue as it was when the pass began: a sequence that
// waits again while being resumed lands in the fresh queue for a later pass.
void WorldState::RunTimeWaiters() {
  std::vector<SequenceState*> pass;
  // Swapping in the scratch vector hands timeWaiters an empty buffer with its old capacity, so a
  // steady number of waiters needs no new allocation each frame. The buffer goes back after the
  // pass.
  pass.swap(scratchWaiters);
  pass.swap(timeWaiters);
  for (SequenceState* state : pass) {
    if (state->stopped) {
      delete state;
      continue;
    }
    bool ready = Ready(*state, time);
    if (ready && state->kind == WaitKind::Until) {
      // The predicate runs outside the coroutine, so its exception would not reach
      // unhandled_exception; it is stored here and ends the sequence in the same way.
      try {
        ready = (*state->predicate)();
      } catch (...) {
        state->error = std::current_exception();
        ready = false;
      }
    }
    if (state->error) {
      LogFailure(*state);
      Finish(state);
      continue;
    }
    // With a marked owner the sequence is neither resumed nor freed, but stays queued.
    if (!ready || state->owner->destroyMarked_) {
      timeWaiters.push_back(state);
      continue;
    }
    Resume(state);
  }
  pass.clear();
  scratchWaiters.swap(pass);
}

void WorldState::RunFixedWaiters() {
  if (fixedWaiters.empty()) return;
  std::vector<SequenceState*> pass;
  pass.swap(fixedWaiters);
  for (SequenceState* state : pass) {
    if (state->stopped) {
      delete state;
      continue;
    }
    // A wait stamped in step 5 goes back while the count is 5 and resumes once it is 6.
    if (state->fixedStep >= time.fixedStepCount || state->owner->destroyMarked_) {
      fixedWaiters.push_back(state);
      continue;
    }
    Resume(state);
  }
}

void WorldState::RunEndOfFrameWaiters() {
  if (endOfFrameWaiters.empty()) return;
  std::vector<SequenceState*> pass;
  pass.swap(endOfFrameWaiters);
  for (SequenceState* state : pass) {
    if (state->stopped) {
      delete state;
      continue;
    }
    // No stamp is compared: whatever was queued before this pass resumes in it, unless its owner
    // is marked.
    if (state->owner->destroyMarked_) {
      endOfFrameWaiters.push_back(state);
      continue;
    }
    Resume(state);
  }
}

}  // namespace detail
}  // namespace engine
