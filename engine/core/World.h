#pragma once
// World: the running engine, one at a time per process (tests make a fresh
// one per test; it owns every object, the time and the scheduler, so nothing
// leaks from one World to the next).
//
// Step() runs one frame:
//   BeginFrame hooks (input, UI events)
//   fixed steps, each: Physics hooks, FixedUpdate, sequences waiting for a
//     fixed step (capped by Time::MAXIMUM_DELTA_TIME)
//   Start of newly enabled behaviours, Update
//   Invokes that are due, sequences waiting on time, frames or predicates
//   LateUpdate
//   Render hooks
//   sequences waiting for the end of the frame
//   EndFrame hooks
//   deferred destruction, then a pending scene load
#include <functional>
#include <memory>

#include "engine/core/Clock.h"

namespace engine {

class SceneManager;

enum class FrameStage { BeginFrame, Physics, Render, EndFrame };

namespace detail {
struct WorldState;
}

class World {
 public:
  // Without a clock, a ManualClock.
  explicit World(std::unique_ptr<Clock> clock = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The live World; asserts there is one.
  static World& Current();
  static World* CurrentOrNull();

  void Step();
  void Step(int frames);

  // Hooks of one stage run in the order they were added. The id removes it.
  int AddHook(FrameStage stage, std::function<void()> hook);
  void RemoveHook(int hookId);
  // Whether the frame being run will be seen on the screen, asked by the
  // renderer in the Render stage; without a filter every frame is. A frame
  // nobody sees runs the same logic and is not drawn to the screen.
  void SetSeenFilter(std::function<bool()> filter);
  bool FrameIsSeen() const;

  // Sent to every behaviour that is active and enabled.
  void SendApplicationFocus(bool hasFocus);
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();

  SceneManager& scenes();
  Clock& clock();

  detail::WorldState& state() { return *state_; }

 private:
  std::unique_ptr<detail::WorldState> state_;
};

}  // namespace engine
