/*
 * Serves time queries from the TimeState of the current World, which World::Step advances once a
 * frame, so a call made while no World exists fails the assertion in CurrentState. The setters
 * write that same state, and the frame loop picks the new values up when it next reads them.
 */
#include "engine/core/Time.h"

#include "engine/base/Assert.h"
#include "engine/core/WorldState.h"

namespace engine {

namespace {
detail::TimeState& State() { return detail::CurrentState().time; }
}  // namespace

float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() {
  // RunFixedSteps raises inFixedStep around the Physics hooks and the fixed waiters too, so they
  // also see fixed time here.
  const auto& t = State();
  return t.inFixedStep ? t.fixedTime : t.time;
}
float Time::deltaTime() {
  const auto& t = State();
  return static_cast<float>(t.inFixedStep ? t.fixedDeltaTime : t.deltaTime);
}
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(State().unscaledDeltaTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeAsDouble()); }
double Time::realtimeAsDouble() { return detail::CurrentState().clock->Now(); }
float Time::fixedDeltaTime() { return static_cast<float>(State().fixedDeltaTime); }
void Time::SetFixedDeltaTime(float seconds) {
  ENGINE_ASSERT(seconds > 0, "Time::SetFixedDeltaTime needs a positive step");
  State().fixedDeltaTime = detail::Seconds(seconds);
}
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
int Time::frameCount() { return State().frameCount; }
float Time::timeScale() { return static_cast<float>(State().timeScale); }
void Time::SetTimeScale(float scale) {
  ENGINE_ASSERT(scale >= 0, "Time::SetTimeScale needs a scale of 0 or more");
  // At 0, AdvanceTime yields a deltaTime of 0, so time() stands still while unscaledTime() goes
  // on.
  State().timeScale = scale;
}
int Time::targetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

}  // namespace engine
