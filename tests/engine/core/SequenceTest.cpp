/*
 * Checks in which frame, and at which stage within it, a suspended coroutine resumes, and what
 * happens to its frame when it finishes, is stopped or throws. Small coroutines append entries
 * stamped with the frame count to a log. The tests start them on a Runner component, advance the
 * world with Step, and compare the whole log with an exact expected list. A start made outside
 * Step runs in the current frame, which is 0 before the first Step. FrameGuard lets a test see the
 * moment a suspended coroutine is freed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "testing/TestSupport.h"

using engine::FrameStage;
using engine::GameObject;
using engine::Sequence;
using engine::SequenceHandle;
using engine::Time;
using engine::World;

namespace {

using Log = std::vector<std::string>;

// Stamps an entry with the current frame, so an event named Update in frame 5 becomes "Update@5".
// The expected lists depend on this exact format.
std::string At(const std::string& what) { return what + "@" + std::to_string(Time::frameCount()); }

// Logs its own callbacks, which gives the tests fixed points to place coroutine entries between.
// It also lets a test run code from inside Update through onUpdate.
class Runner : public engine::Behaviour {
  ENGINE_COMPONENT(Runner)

 public:
  explicit Runner(Log* log = nullptr) : log_(log) {}
  std::function<void(Runner&)> onUpdate;
  void Update() override {
    if (log_) log_->push_back(At("Update"));
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override {
    if (log_) log_->push_back(At("LateUpdate"));
  }
  void FixedUpdate() override {
    if (log_) log_->push_back(At("FixedUpdate"));
  }

 private:
  // Not owned. Null turns the callback logging off.
  Log* log_;
};

// Sets a flag when the coroutine frame holding it is destroyed.
struct FrameGuard {
  bool* destroyed;
  ~FrameGuard() { *destroyed = true; }
};

// The part before the co_await runs inside StartSequence itself, so "begin" carries the frame of
// the start and "end" the frame of the resume.
Sequence WaitSeconds(Log* log, float seconds) {
  log->push_back(At("begin"));
  co_await engine::Wait(seconds);
  log->push_back(At("end"));
}

// Same shape as WaitSeconds, but the wait follows real time, so the time scale must not change its
// end frame.
Sequence WaitRealSeconds(Log* log, float seconds) {
  log->push_back(At("begin"));
  co_await engine::WaitRealtime(seconds);
  log->push_back(At("end"));
}

// Ticks once at the start and once after each wait. The guard lives in the coroutine frame, so the
// flag is set both when the loop ends and when the frame is destroyed while suspended. The wait
// after the last tick still counts: with frames = 2 it ticks in frames 0 and 1 and finishes in
// frame 2.
Sequence EveryFrame(Log* log, bool* destroyed, int frames) {
  FrameGuard guard{destroyed};
  for (int i = 0; i < frames; ++i) {
    log->push_back(At("tick"));
    co_await engine::NextFrame();
  }
}

// The member order matters. The world is constructed before the object is created, and because
// members are destroyed in reverse, it goes away before the log that the runner writes to.
struct SequenceHarness {
  Log log;
  World world;
  Runner* runner = GameObject::Create("runner")->AddComponent<Runner>(&log);
};

TEST(Sequence, WaitOneSecondAtSixtyFpsResumesSixtyFramesLater) {
  SequenceHarness h;
  // Leaves the world at frame 4, so the sequence starts from the Update of frame 5.
  h.world.Step(4);
  h.runner->onUpdate = [&](Runner& self) {
    self.onUpdate = nullptr;
    self.StartSequence(WaitSeconds(&h.log, 1.0f));
  };
  // Ends at frame 64, one frame short of the full second. The last entry must therefore still be
  // LateUpdate, with the sequence waiting.
  h.world.Step(60);
  EXPECT_EQ(h.log[h.log.size() - 1], "LateUpdate@64");
  h.world.Step();
  std::vector<std::string> marks;
  for (const auto& entry : h.log)
    if (entry.rfind("begin", 0) == 0 || entry.rfind("end", 0) == 0) marks.push_back(entry);
  // Runs at once inside Update of frame 5, then after Update of frame 65.
  EXPECT_EQ(marks, (Log{"begin@5", "end@65"}));
  // The last three entries place the resume between Update and LateUpdate of the same frame.
  EXPECT_EQ(std::vector<std::string>(h.log.end() - 3, h.log.end()), (Log{"Update@65", "end@65", "LateUpdate@65"}));
}

struct WaitCase {
  const char* name;
  float timeScale;
  int fps;
  bool realtime;
  float seconds;
  int expectedEndFrame;  // started after frame 10
};

class WaitTiming : public ::testing::TestWithParam<WaitCase> {};

// Each case starts its wait after frame 10 and names the one frame in which it must end. Being a
// frame early or late changes the logged string and fails the comparison.
TEST_P(WaitTiming, ResumesInTheExactFrame) {
  const WaitCase& c = GetParam();
  SequenceHarness h;
  Time::SetTargetFrameRate(c.fps);
  Time::SetTimeScale(c.timeScale);
  h.world.Step(10);
  Log marks;
  h.runner->StartSequence(c.realtime ? WaitRealSeconds(&marks, c.seconds) : WaitSeconds(&marks, c.seconds));
  // Runs five frames past the expected end, so a late resume is logged with its real frame instead
  // of being missing. For an end at 70 this is 65 steps, up to frame 75.
  h.world.Step(c.expectedEndFrame - 10 + 5);
  EXPECT_EQ(marks, (Log{"begin@10", "end@" + std::to_string(c.expectedEndFrame)}));
}

// The end frame is 10 plus the frames the wait covers. At 60 fps, 0.1 s is 6 frames, giving 16. At
// half scale one scaled second takes two real ones, so 120 frames, giving 130; at double scale it
// takes 30, giving 40. The realtime case keeps its 60 frames at a scale of 0.25. A wait of zero
// still gives up one frame, giving 11.
INSTANTIATE_TEST_SUITE_P(Cases, WaitTiming,
                         ::testing::Values(WaitCase{"one_second_60fps", 1, 60, false, 1.0f, 70},
                                           WaitCase{"tenth_60fps", 1, 60, false, 0.1f, 16},
                                           WaitCase{"one_second_30fps", 1, 30, false, 1.0f, 40},
                                           WaitCase{"one_second_144fps", 1, 144, false, 1.0f, 154},
                                           WaitCase{"half_scale", 0.5f, 60, false, 1.0f, 130},
                                           WaitCase{"double_scale", 2, 60, false, 1.0f, 40},
                                           WaitCase{"realtime_ignores_scale", 0.25f, 60, true, 1.0f, 70},
                                           WaitCase{"zero_waits_one_frame", 1, 60, false, 0.0f, 11}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each entry names the wait that has just ended. The order of waits covers a later stage of the
// same frame, an earlier stage that has to come from the next frame, and the same stage twice in a
// row.
Sequence StageProbe(Log* log) {
  co_await engine::NextFrame();
  log->push_back(At("after NextFrame"));
  co_await engine::EndOfFrame();
  log->push_back(At("after EndOfFrame"));
  co_await engine::FixedStep();
  log->push_back(At("after FixedStep"));
  co_await engine::EndOfFrame();
  log->push_back(At("after EndOfFrame"));
  co_await engine::EndOfFrame();
  log->push_back(At("after EndOfFrame"));
}

TEST(Sequence, EachWaitResumesAtItsStage) {
  SequenceHarness h;
  h.world.AddHook(FrameStage::Render, [&] { h.log.push_back(At("Render")); });
  h.world.Step();  // frame 1 has no fixed step at 60 fps
  h.runner->StartSequence(StageProbe(&h.log));
  // Drops what frame 1 logged. The probe has added nothing yet, because it waits before its first
  // entry.
  h.log.clear();
  h.world.Step(3);
  EXPECT_EQ(h.log,
            (Log{// frame 2
                 "FixedUpdate@2", "Update@2", "after NextFrame@2", "LateUpdate@2", "Render@2", "after EndOfFrame@2",
                 // frame 3
                 "FixedUpdate@3", "after FixedStep@3", "Update@3", "LateUpdate@3", "Render@3", "after EndOfFrame@3",
                 // waiting for the end of a frame from the end of a frame takes one frame
                 "FixedUpdate@4", "Update@4", "LateUpdate@4", "Render@4", "after EndOfFrame@4"}));
}

// The flag is captured as a pointer, so each evaluation of the condition sees the value the test
// has set by then.
Sequence UntilFlag(Log* log, const bool* flag) {
  co_await engine::Until([flag] { return *flag; });
  log->push_back(At("until"));
}

TEST(Sequence, UntilResumesInTheFirstLaterFrameWhereItHolds) {
  SequenceHarness h;
  bool flag = true;
  Log marks;
  // The condition already holds here, yet the sequence must still suspend and resume in frame 1.
  h.runner->StartSequence(UntilFlag(&marks, &flag));
  EXPECT_TRUE(marks.empty());  // never in the frame it began waiting
  h.world.Step();
  EXPECT_EQ(marks, (Log{"until@1"}));

  flag = false;
  h.runner->StartSequence(UntilFlag(&marks, &flag));
  // Frames 2 to 6 pass with the condition false. It turns true before frame 7, which is the frame
  // expected below.
  h.world.Step(5);
  flag = true;
  h.world.Step();
  EXPECT_EQ(marks, (Log{"until@1", "until@7"}));
}

// One way of ending a sequence. Both arguments are passed to each, though the ways that act on the
// whole behaviour or object ignore the handle.
struct StopCase {
  const char* name;
  std::function<void(Runner&, SequenceHandle)> stop;
};

class StopsOwnSequences : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopsOwnSequences, FrameIsDestroyedAndNeverResumed) {
  SequenceHarness h;
  bool destroyed = false;
  Log ticks;
  SequenceHandle handle = h.runner->StartSequence(EveryFrame(&ticks, &destroyed, 1000));
  h.world.Step(3);
  EXPECT_TRUE(h.runner->IsSequenceRunning(handle));
  // Taken before the stop because two of the cases destroy the runner. The reference is tested
  // further down before it is used, which the raw pointer in the harness could not offer.
  engine::Ref<Runner> runner = h.runner;
  GetParam().stop(*h.runner, handle);
  // Checked before another Step, so the stop itself must free the coroutine frame rather than
  // leave it for the end of the frame.
  EXPECT_TRUE(destroyed);
  h.world.Step(3);
  EXPECT_EQ(ticks, (Log{"tick@0", "tick@1", "tick@2", "tick@3"}));
  if (runner) {
    EXPECT_FALSE(runner->IsSequenceRunning(handle));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StopsOwnSequences,
    ::testing::Values(
        StopCase{"by_handle", [](Runner& r, SequenceHandle s) { r.StopSequence(s); }},
        StopCase{"all", [](Runner& r, SequenceHandle) { r.StopAllSequences(); }},
        StopCase{"disable", [](Runner& r, SequenceHandle) { r.SetEnabled(false); }},
        StopCase{"deactivate", [](Runner& r, SequenceHandle) { r.gameObject()->SetActive(false); }},
        StopCase{"deactivate_parent",
                 [](Runner& r, SequenceHandle) {
                   // The runner's own object is not switched off here. Becoming inactive through
                   // its parent has to be enough to end the sequence.
                   GameObject* parent = GameObject::Create("parent");
                   r.gameObject()->SetParent(parent);
                   parent->SetActive(false);
                 }},
        StopCase{"destroy_immediate", [](Runner& r, SequenceHandle) { GameObject::DestroyImmediate(r.gameObject()); }},
        StopCase{"destroy_component", [](Runner& r, SequenceHandle) { GameObject::DestroyImmediate(&r); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Destroy is deferred, so the coroutine frame outlives the call. The next Step must free it
// without resuming it, which is why there is no tick in frame 2.
TEST(Sequence, DeferredDestroyStopsResumingAtOnceAndFreesAtFrameEnd) {
  SequenceHarness h;
  bool destroyed = false;
  Log ticks;
  h.runner->StartSequence(EveryFrame(&ticks, &destroyed, 1000));
  h.world.Step();
  GameObject::Destroy(h.runner->gameObject());
  EXPECT_FALSE(destroyed);
  h.world.Step();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(ticks, (Log{"tick@0", "tick@1"}));
}

// The first sequence is stopped after frame 1. The second has two ticks and ends by itself in
// frame 2, so both logs look alike while the reasons differ.
TEST(Sequence, StoppingOneLeavesTheOthersRunning) {
  SequenceHarness h;
  bool destroyedA = false, destroyedB = false;
  Log a, b;
  SequenceHandle first = h.runner->StartSequence(EveryFrame(&a, &destroyedA, 1000));
  SequenceHandle second = h.runner->StartSequence(EveryFrame(&b, &destroyedB, 2));
  EXPECT_NE(first, second);
  h.world.Step();
  h.runner->StopSequence(first);
  h.world.Step(3);
  EXPECT_EQ(a, (Log{"tick@0", "tick@1"}));
  EXPECT_EQ(b, (Log{"tick@0", "tick@1"}));
  EXPECT_TRUE(destroyedB);  // finished on its own
  EXPECT_FALSE(h.runner->IsSequenceRunning(second));
  h.runner->StopSequence(second);  // a finished handle is inert
}

// At 60 fps the 0.05 s wait covers three frames, so a start in frame 0 ends in frame 3.
Sequence Child(Log* log, bool* destroyed) {
  FrameGuard guard{destroyed};
  log->push_back(At("child begin"));
  co_await engine::Wait(0.05f);
  log->push_back(At("child end"));
}

// Awaiting another Sequence runs it at once, in the same frame, and holds this one until it has
// finished.
Sequence Parent(Log* log, bool* childDestroyed) {
  log->push_back(At("parent begin"));
  co_await Child(log, childDestroyed);
  log->push_back(At("parent after child"));
  co_await engine::NextFrame();
  log->push_back(At("parent end"));
}

// The parent goes on in frame 3, the same frame in which the child ends, with no extra frame for
// the handover. Its own NextFrame then moves the last entry to frame 4.
TEST(Sequence, AwaitedSequenceRunsAsAChild) {
  SequenceHarness h;
  bool childDestroyed = false;
  Log log;
  SequenceHandle handle = h.runner->StartSequence(Parent(&log, &childDestroyed));
  h.world.Step(5);
  EXPECT_EQ(log, (Log{"parent begin@0", "child begin@0", "child end@3", "parent after child@3", "parent end@4"}));
  EXPECT_TRUE(childDestroyed);
  EXPECT_FALSE(h.runner->IsSequenceRunning(handle));
}

// The test holds a handle for the parent alone. Stopping that must also destroy the child it is
// suspended on, and neither may log again.
TEST(Sequence, StoppingTheParentDestroysTheWaitingChild) {
  SequenceHarness h;
  bool childDestroyed = false;
  Log log;
  SequenceHandle handle = h.runner->StartSequence(Parent(&log, &childDestroyed));
  h.world.Step();
  h.runner->StopSequence(handle);
  EXPECT_TRUE(childDestroyed);
  h.world.Step(5);
  EXPECT_EQ(log, (Log{"parent begin@0", "child begin@0"}));
}

// Suspends before throwing, so the exception leaves from a resume during Step and not from the
// StartSequence call.
Sequence Throws(Log* log) {
  log->push_back(At("before"));
  co_await engine::NextFrame();
  throw std::runtime_error("bad content");
}

Sequence ParentOfThrower(Log* log) {
  co_await Throws(log);
  log->push_back(At("parent continued"));
}

// The child's exception must end the parent too, so "parent continued" is never logged. It must
// not escape from Step, but show up in the log with the component type, the object name and the
// text of the exception.
TEST(Sequence, ExceptionIsLoggedAndStopsTheWholeSequence) {
  SequenceHarness h;
  testing_support::LogCapture capture;
  Log log;
  SequenceHandle handle = h.runner->StartSequence(ParentOfThrower(&log));
  h.world.Step(3);
  EXPECT_EQ(log, (Log{"before@0"}));
  EXPECT_FALSE(h.runner->IsSequenceRunning(handle));
  EXPECT_TRUE(capture.Contains("Runner on 'runner': sequence stopped by an exception: bad content"));
}

// Stopping from inside does not cut the running code short. It carries on to its next co_await and
// is not resumed from there, so the last entry must stay out of the log.
Sequence StopsItsOwner(Runner* owner, Log* log) {
  co_await engine::NextFrame();
  log->push_back(At("stopping"));
  owner->StopAllSequences();
  log->push_back(At("still running to the next wait"));
  co_await engine::NextFrame();
  log->push_back(At("resumed after stop"));
}

TEST(Sequence, ASequenceCanStopItself) {
  SequenceHarness h;
  Log log;
  h.runner->StartSequence(StopsItsOwner(h.runner, &log));
  h.world.Step(3);
  EXPECT_EQ(log, (Log{"stopping@1", "still running to the next wait@1"}));
}

// The refused start returns a handle that tests false and logs a message. Not even the part before
// the first wait runs, so the log stays empty.
TEST(Sequence, CannotStartOnAnInactiveBehaviour) {
  SequenceHarness h;
  testing_support::LogCapture capture;
  Log log;
  bool destroyed = false;
  h.runner->SetEnabled(false);
  SequenceHandle handle = h.runner->StartSequence(EveryFrame(&log, &destroyed, 3));
  EXPECT_FALSE(handle);
  h.world.Step(2);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(capture.Contains("StartSequence on a behaviour that is disabled or inactive"));
}

// The copy is made while the original has a sequence waiting. A copied sequence would add a second
// tick to frame 1, and a shared one would end when the copy is destroyed. The single ticks in
// frames 0 to 2 rule out both.
TEST(Sequence, CopiesOfABehaviourDoNotShareItsSequences) {
  SequenceHarness h;
  bool destroyed = false;
  Log ticks;
  h.runner->StartSequence(EveryFrame(&ticks, &destroyed, 1000));
  GameObject* copy = GameObject::Instantiate(*h.runner->gameObject());
  h.world.Step();
  GameObject::DestroyImmediate(copy);
  EXPECT_FALSE(destroyed);
  h.world.Step();
  EXPECT_EQ(ticks, (Log{"tick@0", "tick@1", "tick@2"}));
}

}  // namespace
