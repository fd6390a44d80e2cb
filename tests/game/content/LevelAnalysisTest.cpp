/*
 * Runs the level analysis on levels built from a small, editable curve. Level prints a Curve into
 * a tab-separated row and parses it like a table of the game, so a test changes one number and
 * sees what EvaluateHold makes of a single hold or AnalyzeLevel of the whole curve. The default
 * curve reaches its thresholds at 2, 3, 5 and 7 s, has its perfect window from 6.8 to 8 s and
 * bursts after 10 s; most expected numbers follow from that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "ContentFixture.h"
#include "game/content/LevelAnalysis.h"

namespace {

// Each percent is the fill at which a band ends, and the speed at the same index is the fill per
// second inside that band: 0.5 / 0.25 takes 2 s, then 0.2 / 0.2 takes 1 s, 0.2 / 0.1 takes 2 s and
// 0.1 / 0.05 takes 2 s.
struct Curve {
  std::array<float, 4> percent{0.5f, 0.7f, 0.9f, 1.0f};
  std::array<float, 4> speed{0.25f, 0.2f, 0.1f, 0.05f};
  float ballMaxTime = 10;
  float minPerfect = 0.99f;
  float maxPerfect = 1.05f;
};

// The order of the cells is the table format: id, thresholds in cells 1 to 4, speeds in 5 to 8,
// description, offset, ballMaxTime in 11, name, the perfect window in 13 and 14, realID in 15. The
// columns expected of issues count these cells from 0.
LevelData Level(const Curve& c) {
  char row[300];
  std::snprintf(row, sizeof row, "1\t%g\t%g\t%g\t%g\t%g\t%g\t%g\t%g\tdesc\t0\t%g\tTest\t%g\t%g\t1", c.percent[0],
                c.percent[1], c.percent[2], c.percent[3], c.speed[0], c.speed[1], c.speed[2], c.speed[3], c.ballMaxTime,
                c.minPerfect, c.maxPerfect);
  TextTable table = MyUtils::ReadTable(row, 0, "Test");
  ContentErrors errors;
  LevelData level(table, table.rows.at(0), errors);
  // Parsing accepts curves that cannot be played, such as one with a speed of 0; judging them is
  // left to AnalyzeLevel.
  EXPECT_TRUE(errors.empty());
  return level;
}

// Both end frames belong to a window. The result points into analysis.windows, so the analysis
// must outlive it; a frame in no window gives null.
const HoldWindow* WindowAt(const LevelAnalysis& analysis, int frame) {
  for (const auto& window : analysis.windows) {
    if (window.firstFrame <= frame && frame <= window.lastFrame) return &window;
  }
  return nullptr;
}

TEST(LevelAnalysis, HoldsOnTheWorkedCurveScoreAsThePourSessionDoes) {
  LevelData level = Level({});
  // held is the time asked for and poured the time that counts: 6.95 s is close enough to the
  // exact 7 s to become 7. For holds that do not burst, scored is the fill rounded to 0.01, or 1
  // if the rounded fill lies in the perfect window, as 1.02 does.
  struct Case {
    float held, poured, fill, scored;
    int star;
    bool crown;
    HoldOutcome outcome;
  } cases[] = {
      {1.0f, 1.0f, 0.25f, 0.25f, 0, false, HoldOutcome::NoStar},
      {2.5f, 2.5f, 0.6f, 0.6f, 1, false, HoldOutcome::OneStar},
      {4.9f, 4.9f, 0.89f, 0.89f, 2, false, HoldOutcome::TwoStars},
      // 6.5 s would fill 0.975, which single floats hold as just below it; 6.52 s keeps clear of the tie.
      {6.52f, 6.52f, 0.976f, 0.98f, 3, false, HoldOutcome::ThreeStars},
      {6.95f, 7.0f, 1.0f, 1.0f, 3, true, HoldOutcome::Crown},  // ratio 0.993 snaps to the exact time
      {7.4f, 7.4f, 1.02f, 1.0f, 3, true, HoldOutcome::Crown},  // ratio 1.057 does not snap
      {8.2f, 8.2f, 1.06f, 1.06f, -1, false, HoldOutcome::Overflow},
      // Rounds to 1.05, inside the window, but the fill itself is above maxPerfect.
      {8.05f, 8.05f, 1.0525f, 1.0f, -1, true, HoldOutcome::Overflow},
      {10.0f, 10.0f, 1.15f, 1.15f, -1, false, HoldOutcome::Overflow},  // exactly ballMaxTime does not burst
      {10.0f + 1 / 60.0f, 0, 0, 0, -1, false, HoldOutcome::Burst},
  };
  for (const auto& c : cases) {
    HoldResult result = EvaluateHold(level, c.held);
    EXPECT_NEAR(result.poured, c.poured, 1e-4) << c.held;
    EXPECT_NEAR(result.fill, c.fill, 1e-4) << c.held;
    EXPECT_NEAR(result.scored, c.scored, 1e-6) << c.held;
    EXPECT_EQ(result.star, c.star) << c.held;
    EXPECT_EQ(result.crown, c.crown) << c.held;
    EXPECT_EQ(result.outcome, c.outcome) << c.held << " gives " << OutcomeName(result.outcome);
  }
}

TEST(LevelAnalysis, AFillBetweenTheTopThresholdAndThePerfectWindowFails) {
  Curve curve;
  curve.percent = {0.5f, 0.7f, 0.9f, 0.95f};
  LevelData level = Level(curve);
  // The top threshold ends at 0.95 while the perfect window still opens at 0.99, so 0.97 belongs
  // to neither and gets star -1, just as an overflow does.
  HoldResult result = EvaluateHold(level, TimeForPercent(level, 0.97f));
  EXPECT_NEAR(result.fill, 0.97f, 1e-4);
  EXPECT_EQ(result.star, -1);
  EXPECT_EQ(result.outcome, HoldOutcome::AboveTop);
}

TEST(LevelAnalysis, TimeForPercentInvertsTheCurve) {
  LevelData level = Level({});
  // 1.2 lies past the last threshold, where the last speed goes on: 7 + 0.2 / 0.05 = 11 s, which
  // is even beyond ballMaxTime.
  for (float p : {0.0f, 0.3f, 0.5f, 0.65f, 0.9f, 0.99f, 1.0f, 1.2f}) {
    EXPECT_NEAR(level.GetPercentByTime(TimeForPercent(level, p)), p, 1e-5) << p;
  }
  EXPECT_NEAR(TimeForPercent(level, 0.99f), level.GetPerfectDuration(), 1e-5);
}

TEST(LevelAnalysis, WorkedCurveWindowsAt60Fps) {
  LevelAnalysis analysis = AnalyzeLevel(Level({}));
  EXPECT_TRUE(analysis.Playable());
  EXPECT_TRUE(analysis.issues.empty()) << analysis.issues.front().message;
  EXPECT_NEAR(analysis.perfectTime, 6.8f, 1e-4);
  EXPECT_NEAR(analysis.exactPerfectTime, 7.0f, 1e-4);
  EXPECT_NEAR(analysis.perfectWindowStart, 6.8f, 1e-4);
  EXPECT_NEAR(analysis.perfectWindowEnd, 8.0f, 1e-4);
  // From 6.8 to 8 s is 1.2 s, or 72 frames at 60 per second.
  EXPECT_NEAR(analysis.PerfectWindowFrames(), 72, 1e-2);
  EXPECT_NEAR(analysis.overflowTime, 8.0f, 1e-4);

  std::vector<HoldOutcome> order;
  for (const auto& window : analysis.windows) order.push_back(window.outcome);
  EXPECT_EQ(order, (std::vector<HoldOutcome>{HoldOutcome::NoStar, HoldOutcome::OneStar, HoldOutcome::TwoStars,
                                             HoldOutcome::ThreeStars, HoldOutcome::Crown, HoldOutcome::Overflow,
                                             HoldOutcome::Burst}));
  EXPECT_EQ(analysis.windows.front().firstFrame, 1);
  // Frame n is a hold of n / 60 s: 60 is 1 s with fill 0.25, 150 is 2.5 s with fill 0.6, and 408
  // below is 6.8 s with fill 0.99.
  EXPECT_EQ(WindowAt(analysis, 60)->outcome, HoldOutcome::NoStar);
  EXPECT_EQ(WindowAt(analysis, 150)->outcome, HoldOutcome::OneStar);
  const HoldWindow* crown = WindowAt(analysis, 408);
  ASSERT_NE(crown, nullptr);
  EXPECT_EQ(crown->outcome, HoldOutcome::Crown);
  // Frame 480 is 8 s, where the fill meets maxPerfect exactly. Float rounding decides whether it
  // still counts, so either last frame will do.
  EXPECT_LE(crown->lastFrame, 480);
  EXPECT_GE(crown->lastFrame, 479);
  // 6.7 s fills 0.985, the lowest fill that rounds into the window.
  EXPECT_NEAR(crown->FirstSeconds(), 6.7f, 0.02f);
  EXPECT_EQ(analysis.windows.back().outcome, HoldOutcome::Burst);
  // Frame 600 is 10 s, which does not burst yet, so the burst begins one frame later.
  EXPECT_EQ(analysis.windows.back().firstFrame, 601);
  EXPECT_EQ(analysis.FramesOf(HoldOutcome::Crown), crown->Frames());
}

TEST(LevelAnalysis, UnplayableCurvesAreFlaggedAtTheirCell) {
  struct Case {
    const char* what;
    Curve curve;
    int column;
  };
  auto with = [](auto change) {
    Curve curve;
    change(curve);
    return curve;
  };
  // In the first case the window from 0.99 to 1.0 lasts 0.01 / 0.5 = 0.02 s, little more than one
  // frame. In the second the burst at 7.5 s comes before the overflow at 8 s. In the last the top
  // threshold 0.98 stays below minPerfect 0.99.
  Case cases[] = {
      {"narrow perfect window", with([](Curve& c) { c.minPerfect = 0.99f, c.maxPerfect = 1.0f, c.speed[3] = 0.5f; }),
       14},
      {"bursts before it can overflow", with([](Curve& c) { c.ballMaxTime = 7.5f; }), 11},
      {"minPerfect below the third threshold", with([](Curve& c) { c.minPerfect = 0.85f; }), 13},
      {"speed of 0", with([](Curve& c) { c.speed[2] = 0; }), 7},
      {"thresholds not rising", with([](Curve& c) { c.percent[1] = 0.5f; }), 2},
      {"a perfect pour misses the window", with([](Curve& c) { c.percent[3] = 0.98f; }), 4},
  };
  for (const auto& c : cases) {
    LevelAnalysis analysis = AnalyzeLevel(Level(c.curve));
    EXPECT_FALSE(analysis.Playable()) << c.what;
    // Other issues may accompany the expected one, so a single match is enough.
    bool flagged = std::any_of(analysis.issues.begin(), analysis.issues.end(),
                               [&](const LevelIssue& issue) { return issue.unplayable && issue.column == c.column; });
    EXPECT_TRUE(flagged) << c.what;
  }
}

TEST(LevelAnalysis, AStarWindowTooNarrowToAimForIsARemark) {
  Curve curve;
  // Rounded fills step from 0.50, still in the band below, to 0.51, already in the band above.
  curve.percent[1] = 0.503f;  // no fill rounds into (0.5, 0.503]
  LevelAnalysis analysis = AnalyzeLevel(Level(curve));
  EXPECT_TRUE(analysis.Playable());
  EXPECT_EQ(analysis.FramesOf(HoldOutcome::OneStar), 0);
  ASSERT_EQ(analysis.issues.size(), 1u);
  EXPECT_EQ(analysis.issues[0].column, 2);
  EXPECT_FALSE(analysis.issues[0].unplayable);
}

}  // namespace
