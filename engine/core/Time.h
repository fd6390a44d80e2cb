#pragma once
// Frame time of the current World, Unity-style. All values are stamped at
// the start of the frame except realtimeSinceStartup, which the clock reads
// now (on the manual clock: the sum of the frame deltas so far).
//
// deltaTime = min(unscaledDeltaTime × timeScale, MAXIMUM_DELTA_TIME), so one
// long frame runs at most MAXIMUM_DELTA_TIME / fixedDeltaTime fixed steps.
// Fixed steps run while fixedTime + fixedDeltaTime <= time: at 60 fps the
// frames run 0,1,1,1,1,1 steps (50 a second), at 30 fps 1,2,2.
// Inside FixedUpdate, time() is fixedTime() and deltaTime() is fixedDeltaTime().
// Times are compared with a tolerance of TIME_TOLERANCE, so 60 frames of 1/60 s
// make exactly one second.

namespace engine {

class Time {
 public:
  static constexpr float DEFAULT_FIXED_DELTA_TIME = 0.02f;
  static constexpr float MAXIMUM_DELTA_TIME = 1.0f / 3.0f;
  static constexpr int DEFAULT_TARGET_FRAME_RATE = 60;
  static constexpr double TIME_TOLERANCE = 1e-6;

  static float time();
  static float deltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float realtimeSinceStartup();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float fixedTime();
  static int frameCount();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // Full precision, for schedulers.
  static double timeAsDouble();
  static double realtimeAsDouble();
};

}  // namespace engine
