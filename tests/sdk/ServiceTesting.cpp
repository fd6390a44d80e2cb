/*
 * Runs a test world one frame at a time and waits for asynchronous answers. The world's time is
 * advanced by the test, but waiting is bounded by real time, because the requests go to a real
 * server.
 */
#include "ServiceTesting.h"

#include <chrono>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/io/WebRequest.h"

namespace service_test {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Tests `done` before the deadline, so a condition that comes true late still counts. The short
// sleep leaves the server time to answer.
bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto until = SteadyClock::now() + limit;
  while (!done()) {
    if (SteadyClock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace

void ServiceTest::Frame() {
  engine::WebRequest::PollAll();
  world.Step();
}

void ServiceTest::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

bool ServiceTest::FramesUntil(const std::function<bool()>& done) {
  return WaitFor(
      [&] {
        // The frame runs before the question, so at least one frame passes even if `done` already
        // holds.
        Frame();
        return done();
      },
      std::chrono::seconds(20));
}

// The cast is unchecked and needs the world to be on a ManualClock.
void ServiceTest::Advance(double seconds) { static_cast<engine::ManualClock&>(world.clock()).Advance(seconds); }

}  // namespace service_test
