/*
 * Steps a World frame by frame and checks which hooks and behaviour callbacks run, and in what
 * order. Hooks and behaviours append to one shared CallLog, so a single comparison covers the
 * order between them. A frame advances time by 1/60 s and a fixed step is 0.02 s, so the first
 * frame has no fixed step and the second has one. Each log is declared before its World, because
 * components still write to it while the World is torn down.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "Recorder.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "testing/TestSupport.h"

using core_test::CallLog;
using core_test::Recorder;
using engine::FrameStage;
using engine::GameObject;
using engine::World;

namespace {

TEST(FrameLoop, StagesRunInOrderAroundTheBehaviours) {
  CallLog log;
  World world;
  // Added in the reverse of the order they run in, so the expected log can come only from the
  // stages and not from the order of adding.
  world.AddHook(FrameStage::EndFrame, [&] { log.push_back("EndFrame"); });
  world.AddHook(FrameStage::Render, [&] { log.push_back("Render"); });
  world.AddHook(FrameStage::Physics, [&] { log.push_back("Physics"); });
  world.AddHook(FrameStage::BeginFrame, [&] { log.push_back("BeginFrame"); });
  auto* recorder = GameObject::Create("a")->AddComponent<Recorder>(&log);
  // Destroying the object in Update already costs it this frame's LateUpdate, though OnDisable and
  // OnDestroy wait until after EndFrame.
  recorder->onUpdate = [](Recorder& self) { GameObject::Destroy(self.gameObject()); };
  world.Step(2);
  EXPECT_EQ(log, (CallLog{"a.Awake", "a.OnEnable",
                          // frame 1: no fixed step yet; destruction waits for the frame's end
                          "BeginFrame", "a.Start", "a.Update", "Render", "EndFrame", "a.OnDisable", "a.OnDestroy",
                          // frame 2
                          "BeginFrame", "Physics", "Render", "EndFrame"}));
}

TEST(FrameLoop, HooksCanRemoveThemselvesAndAThrowingHookIsLogged) {
  World world;
  testing_support::LogCapture capture;
  int once = 0, always = 0;
  int onceId = 0;
  // The hook captures onceId by reference, since the id is known only when AddHook returns; the
  // hook first runs in Step, by which time it is set.
  onceId = world.AddHook(FrameStage::BeginFrame, [&] {
    ++once;
    world.RemoveHook(onceId);
  });
  world.AddHook(FrameStage::BeginFrame, [] { throw std::runtime_error("input backend failed"); });
  world.AddHook(FrameStage::BeginFrame, [&] { ++always; });
  world.Step(3);
  // Neither the removal in the middle of the pass nor the exception may cost the last hook a call:
  // it counts 3 in three frames, and the removed one stays at 1.
  EXPECT_EQ(once, 1);
  EXPECT_EQ(always, 3);
  EXPECT_TRUE(capture.Contains("frame hook threw: input backend failed"));
}

// Registered classes that override some frame callbacks, one only through
// its base, and one none but an application event.
class Mover : public engine::Behaviour {
  ENGINE_COMPONENT(Mover)

 public:
  explicit Mover(CallLog* log = nullptr) : log_(log) {}
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }

 protected:
  // Uses log_ without a check, so a Mover needs a log before its first callback.
  void Note(const char* what) { log_->push_back(gameObject()->name() + "." + what); }
  CallLog* log_;
};

// Overrides LateUpdate alone; its Update and FixedUpdate must be found through Mover.
class SlowMover : public Mover {
  ENGINE_COMPONENT(SlowMover)

 public:
  using Mover::Mover;
  void LateUpdate() override { Note("LateUpdate"); }
};

// Has no frame callback at all, so its one expected entry comes from the application event.
class FocusWatcher : public engine::Behaviour {
  ENGINE_COMPONENT(FocusWatcher)

 public:
  explicit FocusWatcher(CallLog* log = nullptr) : log_(log) {}
  void OnApplicationFocus(bool) override { log_->push_back(gameObject()->name() + ".Focus"); }

 private:
  CallLog* log_;
};

TEST(FrameLoop, RegisteredClassesGetTheFrameCallbacksTheyOrTheirBasesOverride) {
  engine::ComponentRegistry::Register<Mover>();
  engine::ComponentRegistry::Register<SlowMover>();
  engine::ComponentRegistry::Register<FocusWatcher>();
  CallLog log;
  World world;
  GameObject::Create("mover")->AddComponent<Mover>(&log);
  GameObject::Create("slow")->AddComponent<SlowMover>(&log);
  GameObject::Create("watcher")->AddComponent<FocusWatcher>(&log);
  world.Step(2);  // the second frame has a fixed step
  world.SendApplicationFocus(true);
  // Each callback runs for all objects before the next callback begins, hence both Updates come
  // before slow.LateUpdate.
  EXPECT_EQ(log, (CallLog{"mover.Update", "slow.Update", "slow.LateUpdate", "mover.FixedUpdate", "slow.FixedUpdate",
                          "mover.Update", "slow.Update", "slow.LateUpdate", "watcher.Focus"}));
}

// Disabling a behaviour leaves a gap in the loop's lists that is closed
// later; the order of the calls never changes, and a behaviour disabled or
// enabled in the middle of a pass is skipped by the rest of it.
TEST(FrameLoop, BehavioursKeepTheirOrderThroughDisablesAndEnables) {
  CallLog log;
  World world;
  std::map<std::string, Recorder*> r;
  for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h"})
    r[name] = GameObject::Create(name)->AddComponent<Recorder>(&log);
  // Two frames bring time to 2/60 s; the next one reaches 0.05 s and passes 0.04, so the frame
  // under test has a fixed step.
  world.Step(2);
  for (const char* name : {"b", "c", "d"}) r[name]->SetEnabled(false);
  // Enabling again puts "c" at the end of the order, behind "h", instead of back in its old place.
  r["c"]->SetEnabled(true);
  // Runs during the Update pass: "e" and "f" have had FixedUpdate but lose Update, and "b" joins
  // too late for Update but gets LateUpdate, last in line. The callback then clears itself, so the
  // next frame runs without these changes.
  r["a"]->onUpdate = [&](Recorder&) {
    r["e"]->SetEnabled(false);
    r["f"]->SetEnabled(false);
    r["b"]->SetEnabled(true);
    r["a"]->onUpdate = {};
  };
  log.clear();
  world.Step();
  EXPECT_EQ(core_test::Only(log, {"Update", "FixedUpdate", "LateUpdate"}),
            (CallLog{"a.FixedUpdate", "e.FixedUpdate", "f.FixedUpdate", "g.FixedUpdate", "h.FixedUpdate",
                     "c.FixedUpdate", "a.Update", "g.Update", "h.Update", "c.Update", "a.LateUpdate", "g.LateUpdate",
                     "h.LateUpdate", "c.LateUpdate", "b.LateUpdate"}));
  log.clear();
  // Disabled between frames this time; application events must follow the same order as Update.
  r["g"]->SetEnabled(false);
  world.Step();
  world.SendApplicationFocus(true);
  EXPECT_EQ(core_test::Only(log, {"Update", "Focus(1)"}),
            (CallLog{"a.Update", "h.Update", "c.Update", "b.Update", "a.Focus(1)", "h.Focus(1)", "c.Focus(1)",
                     "b.Focus(1)"}));
}

TEST(FrameLoop, AFreshWorldStartsFromNothing) {
  {
    World first;
    GameObject::Create("left over");
    first.Step(10);
  }
  World second;
  // Time is read through static functions, so a new World has to reset what the first one's ten
  // frames left there.
  EXPECT_EQ(engine::Time::frameCount(), 0);
  EXPECT_EQ(engine::Time::time(), 0.0f);
  EXPECT_EQ(second.scenes().activeScene().rootCount(), 0);
}

}  // namespace
