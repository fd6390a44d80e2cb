// The match screen as a player sees it, on a phone and on a wide window: the
// search with both cards, and a race in which both stages pour at once, the
// bot's own liquid rising in its small view beside the player's.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/fx/ParticleSystem.h"
#include "engine/render/Graphics.h"
#include "game/helpers/Numbers.h"
#include "game/pvp/EnemyData.h"
#include "game/pvp/EnemyScreen.h"
#include "game/pvp/PopupPvP.h"
#include "game/record/UserData.h"
#include "game/render/WindowShape.h"
#include "testing/TestSupport.h"
#include "testing/game/MatchFixture.h"
#include "testing/render/RenderTestSupport.h"

using render_test::WindowShape;

namespace {

class PvPScreenshot : public ::testing::TestWithParam<WindowShape> {
 protected:
  void SetUp() override {
    MyUtils::SeedRandom(11);
    std::string whyNot;
    renderer = render_test::OpenOffscreen(game.world(), GetParam().width, GetParam().height, whyNot);
    if (!renderer) GTEST_SKIP() << whyNot;
    UserData::Instance().displayName = "Robin";
    run.Start();
    game.Seconds(1);
  }
  void TearDown() override {
    if (renderer) renderer->graphics.reset();
  }
  void ExpectLooksLike(const std::string& name) {
    render_test::ExpectLooksLikeReference(
        renderer->Screen(), testing_support::SourceDir() / "tests/game/render/reference", name + "_" + GetParam().name);
  }

  match_fixture::MatchGame run{false};
  testing_support::GameHarness& game = run.game;
  std::optional<render_test::OffscreenRenderer> renderer;
};

}  // namespace

TEST_P(PvPScreenshot, TheSearchShowsBothCards) {
  ASSERT_NE(run.OpenMatch(), nullptr);
  game.Seconds(1);
  ExpectLooksLike("pvp_search");
}

TEST_P(PvPScreenshot, BothStagesPourInTheRace) {
  PopupPvP* match = run.OpenMatch();
  ASSERT_NE(match, nullptr);
  ASSERT_TRUE(run.UntilRaceStarts());
  EnemyScreen* bot = match->enemyScreen.Get();
  ASSERT_TRUE(game.FramesUntil([&] { return bot->count == 0; }, 60 * 2));
  // The player presses a second before the bot's pour and releases as it starts.
  game.Seconds(match->enemy()->listRecord[0] - 1);
  game.FingerDown();
  game.Seconds(1.2f);
  game.FingerUp();
  game.Seconds(1.6f);
  ASSERT_GT(bot->liquidSource->particleCount(), 0) << "the bot's stream is falling";
  ASSERT_GT(bot->FillPercent(), 0.1f) << "the bot's liquid is rising";
  ASSERT_GT(match->posY, 0) << "the player's liquid is rising";
  ExpectLooksLike("pvp_race");
}

INSTANTIATE_TEST_SUITE_P(MatchWindows, PvPScreenshot,
                         ::testing::Values(WindowShape{"portrait", 720, 1280}, WindowShape{"tall", 500, 1100},
                                           WindowShape{"landscape", 1280, 720}),
                         render_test::ShapeName);
