// While a full-screen ad shows, the keys are the ad's, as on a phone where
// the ad is a screen of its own: the screens behind it do not move.
#include <gtest/gtest.h>

#include "ServicesGame.h"
#include "game/services/AdsManager.h"
#include "game/shell/Brimble.h"

namespace {

using services_test::ServicesGame;

TEST(FullScreenAdKeys, TheAdHoldsTheBackKeyUntilItCanCloseThenOnePressClosesIt) {
  sdk::ServiceSettings settings = services_test::QuickAds();
  settings.ads.interstitial.lengthSeconds = 2;
  ServicesGame run(settings);
  pour_fixture::SkipDailyReward();
  run.Start();
  run.UntilAdsReady();
  AdsManager::Instance().BlockAds(0);
  pour_fixture::StartLevel(run.game, 1);  // back on the pour leaves it for the level grid
  int closes = 0;
  AdsManager::Instance().ShowInterstitialAds("popup", "show", [&] { ++closes; });
  run.game.Frames(1);
  ASSERT_TRUE(run.OnScreen("Interstitial"));

  run.game.BackKey();
  run.game.Frames(30);
  EXPECT_TRUE(run.OnScreen("Interstitial")) << "no close button yet: the key is held";
  EXPECT_TRUE(run.game.IsShown(Brimble::POPUP_INGAME)) << "the pour behind the ad stays";

  run.game.Seconds(2);
  run.game.BackKey();
  run.game.Frames(1);
  EXPECT_FALSE(run.OnScreen("Interstitial")) << "its close button shows: back closes it";
  EXPECT_EQ(closes, 1);
  run.game.Frames(30);
  EXPECT_TRUE(run.game.IsShown(Brimble::POPUP_INGAME)) << "the press that closed the ad did nothing else";

  run.game.BackKey();
  run.game.Frames(30);
  EXPECT_FALSE(run.game.IsShown(Brimble::POPUP_INGAME)) << "with the ad gone, back reaches the game again";
}

}  // namespace
