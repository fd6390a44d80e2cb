#pragma once
// Where frame time comes from: real time for the game, a manual clock for
// headless runs and tests, so every timing rule can be checked to the frame.
#include <chrono>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Called once at the start of every frame: the unscaled seconds since the
  // previous frame.
  virtual double AdvanceFrame(int targetFrameRate) = 0;
  // Seconds since the clock was made, read now.
  virtual double Now() const = 0;
};

// steady_clock; the first frame reports one frame at the target rate.
class RealClock final : public Clock {
 public:
  RealClock();
  double AdvanceFrame(int targetFrameRate) override;
  double Now() const override;

 private:
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastFrame_;
  bool firstFrame_ = true;
};

// Advances exactly 1/targetFrameRate per frame, or the delta set with SetDelta.
class ManualClock final : public Clock {
 public:
  double AdvanceFrame(int targetFrameRate) override;
  double Now() const override { return now_; }

  void SetDelta(double seconds);
  void ClearDelta() { fixedDelta_ = 0; }
  // Moves time on between frames (a stall); the next frame's delta includes it.
  void Advance(double seconds);

 private:
  double now_ = 0;
  double pending_ = 0;
  double fixedDelta_ = 0;  // 0: follow the target frame rate
};

}  // namespace engine
