// A pour that ends at each outcome, on three shipped levels, seen the frame
// its fill is complete: the liquid must stand where the score puts it, so a
// player can tell one star from two, and three from a crown, by eye.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/render/Graphics.h"
#include "game/content/DataManager.h"
#include "game/content/LevelAnalysis.h"
#include "game/content/PourRules.h"
#include "game/gameplay/PopupIngame.h"
#include "game/gameplay/StageFill.h"
#include "game/helpers/Numbers.h"
#include "game/record/LevelInfo.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"
#include "testing/TestSupport.h"
#include "testing/game/GameHarness.h"
#include "testing/render/RenderTestSupport.h"

using testing_support::GameHarness;

namespace {

struct PourCase {
  int level;  // of the shipped master table
  HoldOutcome outcome;
  int star;  // what the score gives
};

std::string CaseName(const ::testing::TestParamInfo<PourCase>& info) {
  std::string outcome(OutcomeName(info.param.outcome));
  for (char& c : outcome) c = c == ' ' ? '_' : c;
  return "level" + std::to_string(info.param.level) + "_" + outcome;
}

// The middle of the first run of holds with that outcome, in frames.
int HoldFrames(const LevelData& level, HoldOutcome outcome) {
  for (const HoldWindow& window : AnalyzeLevel(level).windows) {
    if (window.outcome == outcome) return (window.firstFrame + window.lastFrame) / 2;
  }
  return 0;
}

class PourOutcomeScreenshot : public ::testing::TestWithParam<PourCase> {
 protected:
  void SetUp() override {
    MyUtils::SeedRandom(7);
    std::string whyNot;
    renderer = render_test::OpenOffscreen(game.world(), 720, 1280, whyNot);
    if (!renderer) GTEST_SKIP() << whyNot;
    // The second session of the day, so no daily reward comes in between.
    UserData::Instance().UpdateSession();
    game.Start();
  }
  void TearDown() override {
    if (renderer) renderer->graphics.reset();
  }

  GameHarness game;
  std::optional<render_test::OffscreenRenderer> renderer;
};

}  // namespace

TEST_P(PourOutcomeScreenshot, TheLiquidStandsWhereTheScorePutsIt) {
  const PourCase& c = GetParam();
  const auto level = DataManager::Instance().GetDataLevel(0, c.level);
  ASSERT_NE(level, nullptr);
  const int hold = HoldFrames(*level, c.outcome);
  ASSERT_GT(hold, 0) << "the level has no hold with that outcome";

  UserData& user = UserData::Instance();
  user.tutorialCompleted = true;
  user.currentCategory = 0;
  user.currentLevel = c.level;
  game.controller().Init();
  game.Frames(30);
  game.Hold(static_cast<float>(hold) / ANALYSIS_FPS);
  PopupIngame* session = game.session();
  ASSERT_TRUE(game.FramesUntil([&] { return session->posY > 0 && session->restTimeLiquid <= 0; }, 60 * 20));
  game.Frames(1);
  const StageFill fill = MeasureStageFill(*session);
  EXPECT_LE(fill.Gap(), 0.05f) << "the liquid shows " << fill.visible << " where the score counts " << fill.scored;
  render_test::ExpectLooksLikeReference(
      renderer->Screen(), testing_support::SourceDir() / "tests/game/render/reference", "pour_" + CaseName({c, 0}));

  // The score the picture promised.
  ASSERT_TRUE(game.FramesUntil([&] { return session->isDown == PopupIngame::POINTER_END; }, 60 * 10));
  const LevelInfo* record = user.GetLevelInfoByUID(c.level);
  if (c.star >= 1) {
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->star, c.star);
    EXPECT_EQ(record->isCrown, c.outcome == HoldOutcome::Crown);
  } else {
    EXPECT_TRUE(record == nullptr || record->star < 1);
  }
}

// A bottle, a teapot and a pear: tall, wide and round.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, PourOutcomeScreenshot,
                         ::testing::Values(PourCase{2, HoldOutcome::NoStar, 0}, PourCase{2, HoldOutcome::OneStar, 1},
                                           PourCase{2, HoldOutcome::TwoStars, 2},
                                           PourCase{2, HoldOutcome::ThreeStars, 3}, PourCase{2, HoldOutcome::Crown, 3},
                                           PourCase{4, HoldOutcome::NoStar, 0}, PourCase{4, HoldOutcome::OneStar, 1},
                                           PourCase{4, HoldOutcome::TwoStars, 2},
                                           PourCase{4, HoldOutcome::ThreeStars, 3}, PourCase{4, HoldOutcome::Crown, 3},
                                           PourCase{12, HoldOutcome::NoStar, 0}, PourCase{12, HoldOutcome::OneStar, 1},
                                           PourCase{12, HoldOutcome::TwoStars, 2},
                                           PourCase{12, HoldOutcome::ThreeStars, 3},
                                           PourCase{12, HoldOutcome::Crown, 3}),
                         CaseName);
