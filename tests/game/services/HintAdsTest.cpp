// Hints bought with rewarded videos, and what the player sees when there is none.
#include <gtest/gtest.h>

#include "ServicesGame.h"
#include "game/services/AdsManager.h"

namespace {

using services_test::ServicesGame;

constexpr const char* HINT_BUTTON = "Game/Canvas/Popups/Popup Ingame/Stage/Hint";

TEST(HintAds, WithNoHintInStockAWatchedVideoPaysForTheHint) {
  sdk::ServiceSettings settings = services_test::QuickAds();
  settings.ads.rewardedVideo.lengthSeconds = 1;
  ServicesGame run(settings);
  run.Start();
  run.UntilAdsReady();
  UserData::Instance().totalHint = 0;
  pour_fixture::StartLevel(run.game, 1);
  ASSERT_TRUE(run.game.Tap(HINT_BUTTON));
  EXPECT_TRUE(run.OnScreen("Rewarded Video"));
  EXPECT_FALSE(run.game.session()->IsHintShown()) << "not before the reward";
  run.game.Seconds(1);
  EXPECT_TRUE(run.game.session()->IsHintShown());
  ASSERT_EQ(run.Named("analytics", "ad_rv_click").size(), 1u);
  EXPECT_EQ(run.Named("analytics", "ad_rv_click")[0]["parameters"].dump(),
            R"({"location":"ingame","button_name":"hint"})");
  EXPECT_EQ(UserData::Instance().totalHint, 0) << "the video pays for the hint, not the stock";
}

TEST(HintAds, AskingForAVideoThatIsNotLoadedShowsTheToastAndCallsNothingBack) {
  sdk::ServiceSettings settings = services_test::QuickAds();
  settings.ads.rewardedVideo.fillRate = 0;
  ServicesGame run(settings);
  run.Start();
  ASSERT_TRUE(run.FramesUntil([] { return AdsManager::Instance().rewardedRetryAttempt > 0; }));
  int calls = 0;
  AdsManager::Instance().ShowRewardVideo("shop", "watchAds", [&] { ++calls; }, [&] { ++calls; }, [&] { ++calls; });
  run.game.Frames(1);
  EXPECT_TRUE(run.OnScreen("Toast"));
  EXPECT_EQ(run.Named("analytics", "ad_rv_not_available").size(), 1u);
  run.game.Seconds(3);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(run.OnScreen("Toast")) << "a toast goes away by itself";
}

}  // namespace
