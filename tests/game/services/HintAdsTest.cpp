// Hints bought with rewarded videos, and what the player sees when there is none.
#include <gtest/gtest.h>

#include "ServicesGame.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/content/CLangManager.h"
#include "game/services/AdsManager.h"
#include "game/shell/PopupNotice.h"

namespace {

using services_test::ServicesGame;

// Runs the whole trade: no stock, a tap on the hint button, a video watched to its end, and only
// then the hint.
TEST(HintAds, WithNoHintInStockAWatchedVideoPaysForTheHint) {
  sdk::ServiceSettings settings = services_test::QuickAds();
  // QuickAds sets the length to 0; one second leaves time to see the video open with no hint shown
  // yet, and the Seconds(1) below then plays it out.
  settings.ads.rewardedVideo.lengthSeconds = 1;
  ServicesGame run(settings);
  run.Start();
  run.UntilAdsReady();
  UserData::Instance().totalHint = 0;
  pour_fixture::StartLevel(run.game, 1);
  ASSERT_TRUE(run.game.Tap(services_test::HINT_BUTTON));
  EXPECT_TRUE(run.OnScreen("Rewarded Video"));
  EXPECT_FALSE(run.game.session()->IsHintShown()) << "not before the reward";
  run.game.Seconds(1);
  EXPECT_TRUE(run.game.session()->IsHintShown());
  ASSERT_EQ(run.Named("analytics", "ad_rv_click").size(), 1u);
  // The whole dump is compared, so an added parameter fails the test as surely as a wrong one.
  EXPECT_EQ(run.Named("analytics", "ad_rv_click")[0]["parameters"].dump(),
            R"({"location":"ingame","button_name":"hint"})");
  EXPECT_EQ(UserData::Instance().totalHint, 0) << "the video pays for the hint, not the stock";
}

TEST(HintAds, WithoutAVideoTheNoticeSaysSoAndItsButtonClosesIt) {
  sdk::ServiceSettings settings = services_test::QuickAds();
  settings.ads.rewardedVideo.fillRate = 0;
  ServicesGame run(settings);
  run.Start();
  // With a fill rate of 0 UntilAdsReady would never succeed, since it waits for a video. A retry
  // count above 0 shows that a load has already failed, so the tap meets a known lack and not a
  // load on its way.
  ASSERT_TRUE(run.FramesUntil([] { return AdsManager::Instance().rewardedRetryAttempt > 0; }));
  UserData::Instance().totalHint = 0;
  pour_fixture::StartLevel(run.game, 1);
  ASSERT_TRUE(run.game.Tap(services_test::HINT_BUTTON));
  PopupNotice* notice = run.game.controller().popupNoInternet.Get();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->IsShown());
  EXPECT_EQ(notice->content->text(), CLangManager::Instance().GetText("NO_ADS_NOW"));
  EXPECT_FALSE(notice->skipButton->gameObject()->activeSelf()) << "a notice without a second action";
  EXPECT_FALSE(run.OnScreen("Rewarded Video"));

  run.game.Frames(30);
  notice->OKClickedHandler();
  run.game.Seconds(1);
  EXPECT_FALSE(notice->IsShown());
  EXPECT_FALSE(run.game.session()->IsHintShown());
}

TEST(HintAds, AskingForAVideoThatIsNotLoadedShowsTheToastAndCallsNothingBack) {
  sdk::ServiceSettings settings = services_test::QuickAds();
  settings.ads.rewardedVideo.fillRate = 0;
  ServicesGame run(settings);
  run.Start();
  ASSERT_TRUE(run.FramesUntil([] { return AdsManager::Instance().rewardedRetryAttempt > 0; }));
  // One counter serves all three callbacks, so a 0 at the end proves that none of them ran.
  int calls = 0;
  AdsManager::Instance().ShowRewardVideo(
      "shop", "watchAds", [&] { ++calls; }, [&] { ++calls; }, [&] { ++calls; });
  run.game.Frames(1);
  EXPECT_TRUE(run.OnScreen("Toast"));
  EXPECT_EQ(run.Named("analytics", "ad_rv_not_available").size(), 1u);
  // The wait covers both checks below: a late callback would have time to arrive, and the toast
  // has time to go.
  run.game.Seconds(3);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(run.OnScreen("Toast")) << "a toast goes away by itself";
}

}  // namespace
