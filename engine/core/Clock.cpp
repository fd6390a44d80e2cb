/*
 * Measures a frame as the time since the previous AdvanceFrame, read from steady_clock or from a
 * manual time that moves only when told to. AdvanceFrame changes state, so a second call in one
 * frame would split that frame's delta; Now only reads.
 */
#include "engine/core/Clock.h"

#include "engine/base/Assert.h"

namespace engine {

namespace {
// A target of 0 or below counts as 60, which keeps the division finite.
double FrameSeconds(int targetFrameRate) { return 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60); }
}  // namespace

RealClock::RealClock() : start_(std::chrono::steady_clock::now()), lastFrame_(start_) {}

double RealClock::AdvanceFrame(int targetFrameRate) {
  auto now = std::chrono::steady_clock::now();
  double delta = std::chrono::duration<double>(now - lastFrame_).count();
  lastFrame_ = now;
  if (firstFrame_) {
    firstFrame_ = false;
    return FrameSeconds(targetFrameRate);
  }
  return delta;
}

double RealClock::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double ManualClock::AdvanceFrame(int targetFrameRate) {
  const double frame = fixedDelta_ > 0 ? fixedDelta_ : FrameSeconds(targetFrameRate);
  // After Advance(0.5) at a target of 50 the delta is 0.52, yet now_ grows by only 0.02 here
  // because Advance has already added the 0.5.
  const double delta = frame + pending_;
  pending_ = 0;
  now_ += frame;
  return delta;
}

void ManualClock::SetDelta(double seconds) {
  ENGINE_ASSERT(seconds > 0, "ManualClock::SetDelta needs a positive delta");
  fixedDelta_ = seconds;
}

void ManualClock::Advance(double seconds) {
  ENGINE_ASSERT(seconds >= 0, "ManualClock::Advance cannot go back in time");
  now_ += seconds;
  pending_ += seconds;
}

}  // namespace engine
