// The victory, result, failure and daily reward screens drawn by the real
// renderer in English and Chinese, compared with reference pictures.
// BRIMBLE_WRITE_REFERENCE=1 writes them anew; look at them before keeping them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/nrbf/DateTime.h"
#include "engine/platform/Application.h"
#include "engine/render/Graphics.h"
#include "game/content/CLangManager.h"
#include "game/helpers/Numbers.h"
#include "testing/TestSupport.h"
#include "testing/game/PourFixture.h"
#include "testing/render/RenderTestSupport.h"

using testing_support::GameHarness;

namespace {

struct ShownLanguage {
  const char* name;
  const char* device;
};

class ResultScreensScreenshot : public ::testing::TestWithParam<ShownLanguage> {
 protected:
  void SetUp() override {
    // A fixed day and seed: the captions come in variants, the coins spread at random.
    engine::DateTime::FixClock(engine::DateTime::FromCivil(2026, 1, 5, 9, 0, 0, engine::DateTimeKind::Utc), 0);
    MyUtils::SeedRandom(7);
    engine::Application::SetLanguageOverride(GetParam().device);
    CLangManager::ResetInstance();
    std::string whyNot;
    renderer = render_test::OpenOffscreen(game.world(), 720, 1280, whyNot);
    if (!renderer) GTEST_SKIP() << whyNot;
    pour_fixture::AddContent(game);
  }
  void TearDown() override {
    if (renderer) renderer->graphics.reset();
    engine::Application::SetLanguageOverride("");
    CLangManager::ResetInstance();
    engine::DateTime::UseDeviceClock();
  }

  // The second session of the day, so no daily reward comes in between.
  void StartWithoutReward() {
    UserData::Instance().UpdateSession();
    game.Start();
  }

  void WinLevelOne() {
    pour_fixture::StartLevel(game, 1);
    game.Hold(4.9f);  // two stars
    EXPECT_TRUE(game.FramesUntil([this] { return game.Screen(Brimble::POPUP_VICTORY) != nullptr; }, 1800));
    game.Seconds(2);
  }

  void ExpectLooksLikeReference(const std::string& screen) {
    render_test::ExpectLooksLikeReference(renderer->Screen(),
                                          testing_support::SourceDir() / "tests/game/render/reference",
                                          screen + "_" + GetParam().name);
  }

  GameHarness game;
  std::optional<render_test::OffscreenRenderer> renderer;
};

}  // namespace

TEST_P(ResultScreensScreenshot, Victory) {
  StartWithoutReward();
  WinLevelOne();
  ExpectLooksLikeReference("victory");
}

TEST_P(ResultScreensScreenshot, Result) {
  StartWithoutReward();
  UserData::Instance().SetLevel_coin_reward("0_0_30_0_0");
  WinLevelOne();
  ASSERT_TRUE(game.Tap("Game/Canvas/Popups/Popup Victory/TapArea"));
  game.Seconds(3);
  ExpectLooksLikeReference("result");
}

TEST_P(ResultScreensScreenshot, Failure) {
  StartWithoutReward();
  pour_fixture::StartLevel(game, 1);
  game.Hold(1.0f);
  EXPECT_TRUE(game.FramesUntil([this] { return game.Screen(Brimble::POPUP_FAILED) != nullptr; }, 600));
  game.Frames(30);
  ExpectLooksLikeReference("failure");
}

TEST_P(ResultScreensScreenshot, DailyReward) {
  UserData& user = UserData::Instance();
  user.tutorialCompleted = true;
  user.SetCurrentItemDR(2);
  game.Start();
  game.Seconds(4.5f);
  // The calendar once today's gift is taken, today's day open.
  ASSERT_TRUE(game.Tap("Game/Canvas/Popups/Popup Open Gift/Panel/OK"));
  game.Seconds(1);
  ExpectLooksLikeReference("daily_reward");
}

INSTANTIATE_TEST_SUITE_P(Languages, ResultScreensScreenshot,
                         ::testing::Values(ShownLanguage{"en", "English"}, ShownLanguage{"zh", "Chinese"}),
                         [](const auto& info) { return std::string(info.param.name); });
