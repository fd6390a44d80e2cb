#pragma once
// Calls a service makes later on the main thread, timed on the engine's real
// clock (seconds since start-up, unaffected by the time scale), so headless
// runs on the manual clock step through them frame by frame.
//
// A call runs at the start of the first frame whose real time has reached its
// due time, and never inside the call that scheduled it: a delay of 0 runs
// in the next frame. Calls that fall due together run in the order of their
// due times, then in the order they were made.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/FrameHook.h"

namespace engine {

class DelayedCalls {
 public:
  using CallId = std::uint64_t;

  explicit DelayedCalls(World& world);

  CallId CallAfter(double seconds, std::function<void()> call);
  // A call that has run or been cancelled is left alone.
  void Cancel(CallId id);
  bool IsPending(CallId id) const;

 private:
  struct Pending {
    CallId id;
    double due;
    std::function<void()> call;
  };

  void RunDue();

  std::vector<Pending> pending_;
  CallId lastId_ = 0;
  FrameHook hook_;
};

}  // namespace engine
