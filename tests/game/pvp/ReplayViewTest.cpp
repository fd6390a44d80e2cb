// The bot's side of a race, seen in its own view: its level waits the
// recorded delay, its liquid rises to the top of its shape at the level's
// perfect time, and its stream stops half a second before its hold ends.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/content/LevelAsset.h"
#include "game/helpers/Numbers.h"
#include "game/pvp/EnemyData.h"
#include "game/pvp/EnemyScreen.h"
#include "game/pvp/PopupPvP.h"
#include "game/stage/Water.h"
#include "testing/game/MatchFixture.h"

namespace {

float Now() { return engine::Time::realtimeSinceStartup(); }

}  // namespace

TEST(ReplayViewTest, TheBotsLiquidReachesTheTopAtThePerfectTimeAndItsStreamStopsBeforeItsHoldEnds) {
  MyUtils::SeedRandom(5);
  match_fixture::MatchGame run;
  run.Start();
  PopupPvP* match = run.OpenMatch();
  ASSERT_NE(match, nullptr);
  ASSERT_TRUE(run.UntilRaceStarts());
  EnemyScreen* bot = match->enemyScreen.Get();
  ASSERT_NE(bot, nullptr);
  testing_support::GameHarness& game = run.game;

  ASSERT_TRUE(game.FramesUntil([&] { return bot->count == 0; }, 60 * 2));
  const float levelStart = Now();
  ASSERT_TRUE(game.FramesUntil([&] { return bot->liquidSource->emission.rateOverTime > 0; }, 60 * 20));
  const float pourStart = Now();
  const float delay = match->enemy()->listRecord[0];
  EXPECT_NEAR(pourStart - levelStart, delay, 0.1f) << "the bot waits its recorded delay";

  const float perfect = bot->levelAsset->Data().minPerfetTime;
  const float hold = bot->holdingTime;
  std::optional<float> top, streamStopped;
  while (Now() < pourStart + 0.5f + hold + 0.5f) {
    game.Frames(1);
    const float surface = bot->liquidSolid->transform()->position().y;
    const engine::Rect shape = bot->itemShape->bounds();
    if (!top && surface >= shape.yMax() - 1e-3f) top = Now();
    if (!streamStopped && bot->liquidSource->emission.rateOverTime == 0) streamStopped = Now();
  }
  // The fill starts half a second after the stream and is placed a fixed step behind.
  const float step = engine::Time::fixedDeltaTime();
  ASSERT_TRUE(top.has_value()) << "the liquid never reached the top of the shape";
  EXPECT_NEAR(*top - (pourStart + 0.5f), perfect, 2 * step + 1.0f / 60);
  ASSERT_TRUE(streamStopped.has_value());
  EXPECT_NEAR(*streamStopped - (pourStart + 0.5f), hold - EnemyScreen::STREAM_STOP_BEFORE_END, step + 1.0f / 60);
}
