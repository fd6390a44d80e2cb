/*
 * Checks how the world's clock turns frames into scaled time, real time and fixed steps of 0.02 s.
 * StepsPerFrame counts steps through world hooks, and most tests compare those counts and the Time
 * readings after a known number of frames. Time is read through static functions, so a World has
 * to exist before a test sets a rate or scale on it. A manual clock stands in where a frame must
 * have an unusual length, and the real clock is tested by bounds alone.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using engine::FrameStage;
using engine::Time;
using engine::World;

namespace {

// Fixed steps run in each of `frames` frames.
std::vector<int> StepsPerFrame(World& world, int frames) {
  int steps = 0;
  std::vector<int> perFrame;
  world.AddHook(FrameStage::Physics, [&] { ++steps; });
  world.AddHook(FrameStage::EndFrame, [&] {
    // Stores and resets the count at the end of the frame, so each entry holds the steps of one
    // frame.
    perFrame.push_back(steps);
    steps = 0;
  });
  world.Step(frames);
  return perFrame;
}

// A frame rate and the step counts expected in its opening frames. The list may be any length up
// to the frames run, as only that prefix is compared.
struct RateCase {
  int fps;
  std::vector<int> firstFrames;
};

class FixedStepsAtFrameRate : public ::testing::TestWithParam<RateCase> {};

// After n frames the total is the whole part of n * 50 / fps. At 60 fps frame 1 gives 0.83 and so
// no step, frame 6 reaches exactly 5, and frame 7 gives 5.83, again no step. The 144 fps list runs
// to frame 26 because there the gap between steps first shrinks from three frames to two.
TEST_P(FixedStepsAtFrameRate, FiftyStepsPerSecondInAnExactPattern) {
  const RateCase& c = GetParam();
  World world;
  Time::SetTargetFrameRate(c.fps);
  std::vector<int> perFrame = StepsPerFrame(world, c.fps * 3);
  EXPECT_EQ(std::accumulate(perFrame.begin(), perFrame.end(), 0), 150);
  EXPECT_EQ(std::vector<int>(perFrame.begin(), perFrame.begin() + static_cast<long>(c.firstFrames.size())),
            c.firstFrames);
  EXPECT_EQ(Time::frameCount(), c.fps * 3);
  EXPECT_FLOAT_EQ(Time::time(), 3.0f);
  EXPECT_FLOAT_EQ(Time::fixedTime(), 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Rates, FixedStepsAtFrameRate,
                         ::testing::Values(RateCase{30, {1, 2, 2, 1, 2, 2}}, RateCase{60, {0, 1, 1, 1, 1, 1, 0, 1}},
                                           RateCase{144, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0,
                                                          0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 1}}),
                         [](const auto& info) { return std::to_string(info.param.fps) + "fps"; });

TEST(Time, SixtyFramesAreExactlyOneSecond) {
  World world;
  world.Step(60);
  // Plain equality on purpose: the clock may not drift by even one rounding error over the sixty
  // frames.
  EXPECT_EQ(Time::time(), 1.0f);
  EXPECT_EQ(Time::unscaledTime(), 1.0f);
  EXPECT_EQ(Time::realtimeSinceStartup(), 1.0f);
  EXPECT_EQ(Time::deltaTime(), 1.0f / 60);
  EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST(Time, ScaleSlowsScaledTimeAndFixedStepsButNotRealTime) {
  World world;
  Time::SetTimeScale(0.5f);
  // 120 frames at 60 fps are two real seconds but one scaled second, hence 50 steps instead of
  // 100.
  std::vector<int> perFrame = StepsPerFrame(world, 120);
  EXPECT_EQ(std::accumulate(perFrame.begin(), perFrame.end(), 0), 50);
  EXPECT_FLOAT_EQ(Time::time(), 1.0f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 2.0f);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 120);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60);

  // At scale zero frames still run, but scaled time stays at 1 and no fixed step becomes due.
  Time::SetTimeScale(0);
  std::vector<int> paused = StepsPerFrame(world, 30);
  EXPECT_EQ(std::accumulate(paused.begin(), paused.end(), 0), 0);
  EXPECT_FLOAT_EQ(Time::time(), 1.0f);
}

TEST(Time, LongFrameIsCappedAtMaximumDeltaTime) {
  auto clock = std::make_unique<engine::ManualClock>();
  // Taken before the move. The world owns the clock afterwards, and this pointer stays good for as
  // long as the world does.
  engine::ManualClock* manual = clock.get();
  World world(std::move(clock));
  manual->SetDelta(2.0);
  std::vector<int> perFrame = StepsPerFrame(world, 1);
  // The cap applies to scaled time. The unscaled delta and the real time below keep the full two
  // seconds.
  EXPECT_FLOAT_EQ(Time::deltaTime(), Time::MAXIMUM_DELTA_TIME);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
  EXPECT_EQ(perFrame, std::vector<int>{16});  // 1/3 s of 0.02 s steps
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.0f);
}

TEST(Time, ManualClockStallAddsToTheNextFrame) {
  auto clock = std::make_unique<engine::ManualClock>();
  engine::ManualClock* manual = clock.get();
  World world(std::move(clock));
  world.Step();
  // Moves the clock between two frames. The next frame must report this 0.1 s on top of its normal
  // 1/60.
  manual->Advance(0.1);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.1f + 1.0f / 60);  // read now, not at the frame
  world.Step();
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f + 1.0f / 60);
}

// Stores what Time reports from inside FixedUpdate, where it should follow the fixed step and not
// the frame.
class FixedProbe : public engine::Behaviour {
  ENGINE_COMPONENT(FixedProbe)

 public:
  std::vector<float> times, deltas;
  void FixedUpdate() override {
    times.push_back(Time::time());
    deltas.push_back(Time::deltaTime());
  }
};

TEST(Time, InsideFixedUpdateTimeIsTheFixedClock) {
  World world;
  auto* probe = engine::GameObject::Create("probe")->AddComponent<FixedProbe>();
  world.Step(6);  // t = 0.1: steps at 0.02 .. 0.1
  ASSERT_EQ(probe->times.size(), 5u);
  for (std::size_t i = 0; i < probe->times.size(); ++i) {
    EXPECT_FLOAT_EQ(probe->times[i], 0.02f * static_cast<float>(i + 1));
    EXPECT_FLOAT_EQ(probe->deltas[i], 0.02f);
  }
  // Outside the fixed steps the delta is that of the frame again.
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60);
}

TEST(Time, RealClockMeasuresSteadyTime) {
  World world(std::make_unique<engine::RealClock>());
  world.Step();
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60);  // the first frame has nothing to measure
  // Real frame lengths vary from run to run, so the checks below only ask that time does not go
  // back and that a frame stays under a generous limit.
  const float before = Time::realtimeSinceStartup();
  world.Step();
  EXPECT_GE(Time::realtimeSinceStartup(), before);
  EXPECT_GE(Time::unscaledDeltaTime(), 0.0f);
  EXPECT_LT(Time::unscaledDeltaTime(), 5.0f);
}

}  // namespace
