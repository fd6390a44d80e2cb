/*
 * Follows behaviours from Awake to OnDestroy while objects are activated, disabled, created and
 * destroyed, both between frames and inside callbacks. Recorder writes each callback into a
 * CallLog, which the tests compare whole or filtered through Only. Awake, OnEnable and OnDisable
 * happen inside the call that causes them, whereas Start and the updates need a Step. Tests that
 * look at one phase clear the log first, so setup calls don't count.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Recorder.h"
#include "engine/core/World.h"
#include "testing/TestSupport.h"

using core_test::CallLog;
using core_test::Only;
using core_test::Recorder;
using engine::GameObject;
using engine::World;

namespace {

TEST(Lifecycle, FullOrderOfOneBehaviour) {
  CallLog log;  // outlives the world, whose teardown still logs
  World world;
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Recorder>(&log);
  EXPECT_EQ(log, (CallLog{"a.Awake", "a.OnEnable"}));  // at once, before any frame
  world.Step();                                        // t = 1/60: no fixed step yet
  world.Step();                                        // t = 2/60: the first fixed step (0.02)
  // Deactivating sends OnDisable at once. The destruction that follows adds OnDestroy but no
  // second OnDisable, and the last frame brings no update.
  a->SetActive(false);
  GameObject::Destroy(a);
  world.Step();
  EXPECT_EQ(log, (CallLog{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.FixedUpdate", "a.Update",
                          "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST(Lifecycle, InactiveObjectWakesWhenActivated) {
  CallLog log;  // outlives the world, whose teardown still logs
  World world;
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", parent);
  // The child is active by its own flag but sits under an inactive parent, so even Awake is held
  // back.
  child->AddComponent<Recorder>(&log);
  world.Step();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());

  // Activating the parent wakes the child inside this call, without waiting for a frame.
  parent->SetActive(true);
  EXPECT_EQ(log, (CallLog{"child.Awake", "child.OnEnable"}));
  world.Step();
  EXPECT_EQ(Only(log, {"Start", "Update"}), (CallLog{"child.Start", "child.Update"}));
}

TEST(Lifecycle, DeactivatingParentDisablesChildrenAndReactivationDoesNotWakeAgain) {
  CallLog log;  // outlives the world, whose teardown still logs
  World world;
  GameObject* parent = GameObject::Create("parent");
  GameObject* shown = GameObject::Create("shown", parent);
  GameObject* hidden = GameObject::Create("hidden", parent);
  parent->AddComponent<Recorder>(&log);
  shown->AddComponent<Recorder>(&log);
  // Deactivated before its Recorder is added, so that Recorder never wakes, and "hidden" must stay
  // out of every expected log below.
  hidden->SetActive(false);
  hidden->AddComponent<Recorder>(&log);
  world.Step();
  log.clear();

  parent->SetActive(false);
  // The parent is told before its child.
  EXPECT_EQ(log, (CallLog{"parent.OnDisable", "shown.OnDisable"}));
  world.Step();
  EXPECT_EQ(log.size(), 2u);  // nothing updates while inactive

  log.clear();
  parent->SetActive(true);
  world.Step();
  // Awake and Start are in the filter to show that they do not come again; FixedUpdate is left out
  // because it depends on the clock and not on the activation.
  EXPECT_EQ(Only(log, {"OnEnable", "Update", "LateUpdate", "Awake", "Start"}),
            (CallLog{"parent.OnEnable", "shown.OnEnable", "parent.Update", "shown.Update", "parent.LateUpdate",
                     "shown.LateUpdate"}));
  EXPECT_FALSE(hidden->activeInHierarchy());
}

TEST(Lifecycle, DisabledBehaviourAwakesButStartsOnlyOnceEnabled) {
  CallLog log;  // outlives the world, whose teardown still logs
  World world;
  GameObject* a = GameObject::Create("a");
  auto* recorder = a->AddComponent<Recorder>(&log);
  recorder->SetEnabled(false);
  log.clear();
  auto* late = GameObject::Create("b")->AddComponent<Recorder>(&log);
  late->SetEnabled(false);
  // Disabling comes after Awake and OnEnable have already run, so it adds just OnDisable.
  EXPECT_EQ(log, (CallLog{"b.Awake", "b.OnEnable", "b.OnDisable"}));
  log.clear();
  // Three frames reach 0.05 s, enough for fixed steps too, and still nothing may be logged.
  world.Step(3);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(recorder->isActiveAndEnabled());

  recorder->SetEnabled(true);
  EXPECT_EQ(log, (CallLog{"a.OnEnable"}));
  world.Step();
  EXPECT_EQ(Only(log, {"Start", "Update"}), (CallLog{"a.Start", "a.Update"}));
  recorder->SetEnabled(false);
  recorder->SetEnabled(true);
  world.Step();
  // The log has not been cleared since the first Start, so a count of one shows that enabling
  // again does not repeat it.
  EXPECT_EQ(Only(log, {"Start"}).size(), 1u);
}

TEST(Lifecycle, DisabledBeforeItsStartRunsStartOnlyAfterReenabling) {
  CallLog log;  // outlives the world, whose teardown still logs
  World world;
  auto* recorder = GameObject::Create("a")->AddComponent<Recorder>(&log);
  recorder->SetEnabled(false);  // queued for Start, then disabled before the frame
  world.Step();
  // The queued Start has to check the enabled state when its turn comes, not when it was queued.
  EXPECT_TRUE(Only(log, {"Start"}).empty());
  recorder->SetEnabled(true);
  world.Step();
  EXPECT_EQ(Only(log, {"Start", "Update"}), (CallLog{"a.Start", "a.Update"}));
}

TEST(Lifecycle, ObjectsMadeDuringUpdateStartAndUpdateFromTheNextFrame) {
  CallLog log;  // outlives the world, whose teardown still logs
  World world;
  auto* spawner = GameObject::Create("spawner")->AddComponent<Recorder>(&log);
  world.Step();
  // Set after the first frame, so the spawner itself has already started and its own Start cannot
  // mix with those of the new components.
  spawner->onUpdate = [&](Recorder& self) {
    GameObject::Create("made")->AddComponent<Recorder>(&log);
    self.gameObject()->AddComponent<Recorder>(&log);  // on the running object
    // Clears itself so that the next frame does not create more objects.
    self.onUpdate = nullptr;
  };
  log.clear();
  world.Step();
  // The second "spawner" Awake and OnEnable belong to the Recorder just added to the same object.
  // The single LateUpdate is the old one's: new components sit out the rest of the frame.
  EXPECT_EQ(Only(log, {"Update", "Awake", "OnEnable", "LateUpdate"}),
            (CallLog{"spawner.Update", "made.Awake", "made.OnEnable", "spawner.Awake", "spawner.OnEnable",
                     "spawner.LateUpdate"}));
  log.clear();
  world.Step();
  // Both new components start, in the order they were made, before any Update. The first
  // "spawner.Update" is the old component's and the last is the new one's.
  EXPECT_EQ(Only(log, {"Start", "Update"}),
            (CallLog{"made.Start", "spawner.Start", "spawner.Update", "made.Update", "spawner.Update"}));
}

TEST(Lifecycle, ApplicationMessagesReachEveryActiveEnabledBehaviour) {
  CallLog log;  // outlives the world, whose teardown still logs
  World world;
  GameObject::Create("on")->AddComponent<Recorder>(&log);
  GameObject::Create("disabled")->AddComponent<Recorder>(&log)->SetEnabled(false);
  GameObject* off = GameObject::Create("off");
  off->AddComponent<Recorder>(&log);
  off->SetActive(false);
  log.clear();
  // No frame has run, so the messages reach a behaviour that has not had its Start yet.
  world.SendApplicationFocus(false);
  world.SendApplicationPause(true);
  world.SendApplicationQuit();
  EXPECT_EQ(log, (CallLog{"on.Focus(0)", "on.Pause(1)", "on.Quit"}));
}

TEST(Lifecycle, ExceptionInCallbackIsLoggedAndTheFrameGoesOn) {
  CallLog log;  // outlives the world, whose teardown still logs
  World world;
  testing_support::LogCapture capture;
  auto* thrower = GameObject::Create("thrower")->AddComponent<Recorder>(&log);
  // Recorder logs the call before running this, so "thrower.Update" appears although the callback
  // throws.
  thrower->onUpdate = [](Recorder&) { throw std::runtime_error("broken update"); };
  GameObject::Create("next")->AddComponent<Recorder>(&log);
  world.Step();
  // The exception ends that one callback only: "next" still updates, and the thrower itself still
  // gets LateUpdate in the same frame.
  EXPECT_EQ(Only(log, {"Update", "LateUpdate"}),
            (CallLog{"thrower.Update", "next.Update", "thrower.LateUpdate", "next.LateUpdate"}));
  EXPECT_TRUE(capture.Contains("Recorder on 'thrower': exception in Update: broken update"));
}

TEST(Lifecycle, AwakeThatDeactivatesItsObjectGetsNoOnEnable) {
  CallLog log;  // outlives the world, whose teardown still logs
  World world;
  GameObject* a = GameObject::Create("a");
  // Built by hand because AddComponent runs Awake at once, so onAwake has to be set beforehand.
  auto recorder = std::make_unique<Recorder>(&log);
  recorder->onAwake = [](Recorder& self) { self.gameObject()->SetActive(false); };
  a->AddComponent(std::move(recorder));
  world.Step();
  // There is no OnDisable either, since the behaviour was never enabled, and the frame brings no
  // Start.
  EXPECT_EQ(log, (CallLog{"a.Awake"}));
}

}  // namespace
