/*
 * Keeps scheduled calls in a list ordered by id and picks the due ones out of it in a BeginFrame
 * hook, earliest first.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>

#include "engine/base/Assert.h"
#include "engine/core/Time.h"

namespace engine {

// hook_ is the last member, so the lambda finds the list already built, and the hook is removed
// before the list is destroyed.
DelayedCalls::DelayedCalls(engine::World& world) : hook_(world, engine::FrameStage::BeginFrame, [this] { RunDue(); }) {}

DelayedCalls::CallId DelayedCalls::CallAfter(double seconds, std::function<void()> call) {
  ENGINE_ASSERT(call, "DelayedCalls::CallAfter needs a function");
  ENGINE_ASSERT(seconds >= 0, "DelayedCalls::CallAfter needs a delay of 0 or more");
  pending_.push_back({++lastId_, engine::Time::realtimeAsDouble() + seconds, std::move(call)});
  return lastId_;
}

void DelayedCalls::Cancel(CallId id) {
  std::erase_if(pending_, [id](const Pending& pending) { return pending.id == id; });
}

bool DelayedCalls::IsPending(CallId id) const {
  return std::any_of(pending_.begin(), pending_.end(), [id](const Pending& pending) { return pending.id == id; });
}

void DelayedCalls::RunDue() {
  const double now = engine::Time::realtimeAsDouble() + engine::Time::TIME_TOLERANCE;
  // Calls made while these run wait for the next frame; calls cancelled by
  // them are gone from the list before their turn.
  const CallId newest = lastId_;
  for (;;) {
    auto next = pending_.end();
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
      if (it->id > newest || it->due > now) continue;
      // The strict comparison lets the first of two equal due times win, which is the one made
      // earlier.
      if (next == pending_.end() || it->due < next->due) next = it;
    }
    if (next == pending_.end()) return;
    // The entry leaves the list before it runs, since the call may schedule or cancel others and
    // so invalidate the iterator. The search then starts afresh.
    std::function<void()> call = std::move(next->call);
    pending_.erase(next);
    call();
  }
}

}  // namespace engine
