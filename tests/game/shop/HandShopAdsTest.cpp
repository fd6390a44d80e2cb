// The hand shop with the services' stand-ins: coins for a watched video,
// the notice when there is none, and what the shop reports to analytics.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HandShopFixture.h"
#include "engine/ui/Text.h"
#include "game/content/CLangManager.h"
#include "game/progress/ResultFixture.h"
#include "game/record/RecordFile.h"
#include "game/services/AdsManager.h"
#include "game/services/ServicesGame.h"
#include "game/shell/PopupNotice.h"
#include "game/shop/UserCoin.h"

using namespace hand_shop;
using result_fixture::CoinsInFlight;
using services_test::ServicesGame;

namespace {

// The coins of the save file; -1 while there is none.
int SavedCoins() {
  // This reads the file and not the live record, so a test can tell coins that are merely in
  // memory from coins that were saved. Any load result other than Loaded gives -1 too.
  std::unique_ptr<UserData> saved;
  if (MyUtils::LoadFromFile(saved, UserData::SAVED_FN) != MyUtils::RecordLoad::Loaded) return -1;
  return saved->totalCoin;
}

// The game with its services, ads loaded, and the shop open.
PopupShopHand* OpenWithServices(ServicesGame& run, int coins) {
  // The daily reward is skipped and the coins are set before the start. Waiting for the ads before
  // opening the shop means a tap on the video button finds one loaded.
  pour_fixture::SkipDailyReward();
  UserData::Instance().totalCoin = coins;
  run.Start();
  run.UntilAdsReady();
  return OpenFromMenu(run.game);
}

// The names keep the order of the reports, so comparing the whole list also catches a click that
// is missing, doubled or out of place.
std::vector<std::string> Clicks(const ServicesGame& run) {
  std::vector<std::string> names;
  for (const auto& report : run.Named(services_test::ANALYTICS, "button_click")) {
    names.push_back(report["parameters"]["ui_name"]);
  }
  return names;
}

}  // namespace

TEST(HandShopAds, AWatchedVideoPaysTwentyCoinsInTenFlyingCoinsAndSavesWhenTheLastLands) {
  sdk::ServiceSettings settings = services_test::QuickAds();
  settings.ads.rewardedVideo.lengthSeconds = 1;
  ServicesGame run(settings);
  PopupShopHand* shop = OpenWithServices(run, 15);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(run.game.Tap(PathIn("Buttons/WatchAd")));
  EXPECT_TRUE(run.OnScreen("Rewarded Video"));
  // The file's coins are noted while the video is still running. Later checks compare with this
  // value, whatever it is, to show that nothing was written in between.
  const int savedBefore = SavedCoins();

  ASSERT_TRUE(run.game.FramesUntil([&] { return CoinsInFlight(*shop) > 0; }, 120));
  EXPECT_EQ(CoinsInFlight(*shop), 10);
  // The amount is not split over the coins: the first landing adds all 20, so 15 becomes 35 while
  // nine coins are still in the air.
  ASSERT_TRUE(run.game.FramesUntil([&] { return CoinsInFlight(*shop) < 10; }, 120));
  EXPECT_EQ(CoinsInFlight(*shop), 9) << "one coin lands first";
  EXPECT_EQ(UserData::Instance().totalCoin, 35) << "and pays the whole amount";
  EXPECT_EQ(SavedCoins(), savedBefore) << "not saved while coins fly";

  // Stopping at the last flying coin shows that none of the first nine landings wrote the file.
  ASSERT_TRUE(run.game.FramesUntil([&] { return CoinsInFlight(*shop) == 1; }, 120));
  EXPECT_EQ(SavedCoins(), savedBefore);
  ASSERT_TRUE(run.game.FramesUntil([&] { return CoinsInFlight(*shop) == 0; }, 120));
  EXPECT_EQ(SavedCoins(), 35) << "saved in the frame the last coin lands";
  EXPECT_EQ(UserData::Instance().totalCoin, 35);
  // The counter runs up to the new total over time, so its text is read only after it has had two
  // seconds to get there.
  run.game.Seconds(2.1f);
  EXPECT_EQ(shop->userCoin->caption->text(), "35") << "the counter has counted up";

  const auto watched = run.Named(services_test::ANALYTICS, "ad_rv_click");
  ASSERT_EQ(watched.size(), 1u);
  // The dump is compared as text, so the parameters' names, values and order all have to match.
  EXPECT_EQ(watched[0]["parameters"].dump(), R"({"location":"shop","button_name":"watchAds"})");
}

TEST(HandShopAds, WithoutAVideoTheNoticeSaysSoAndNothingIsPaid) {
  sdk::ServiceSettings settings = services_test::QuickAds();
  settings.ads.rewardedVideo.fillRate = 0;
  ServicesGame run(settings);
  pour_fixture::SkipDailyReward();
  run.Start();
  // With a fill rate of 0 no video ever loads, so the test waits for the first retry instead of
  // for ready ads. By then a load has failed and the tap meets a settled state.
  ASSERT_TRUE(run.FramesUntil([] { return AdsManager::Instance().rewardedRetryAttempt > 0; }));
  PopupShopHand* shop = OpenFromMenu(run.game);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(run.game.Tap(PathIn("Buttons/WatchAd")));
  PopupNotice* notice = run.game.controller().popupNoInternet.Get();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->IsShown());
  // The notice object is shared under another name, so its text is what shows that it speaks of
  // missing ads.
  EXPECT_EQ(notice->content->text(), CLangManager::Instance().GetText("NO_ADS_NOW"));
  // Three seconds leave room for a late payment to show up before the test claims there is none.
  run.game.Seconds(3);
  EXPECT_EQ(CoinsInFlight(*shop), 0);
  EXPECT_EQ(UserData::Instance().totalCoin, 0);
}

TEST(HandShopAds, TheShopReportsItsButtonsADrawAndAChosenSkin) {
  ServicesGame run;
  // Skin 3 is owned so that it can be chosen by a tap, and ten locked skins give the paid draw its
  // full highlight run.
  OwnAllBut({1, 2, 4, 5, 6, 7, 8, 9, 10, 11});  // 0 and 3 owned
  ASSERT_NE(OpenWithServices(run, 30), nullptr);
  ASSERT_TRUE(run.game.Tap(PathIn("Top/Back")));
  PopupShopHand* shop = OpenFromMenu(run.game);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(run.game.Tap(PathIn("Buttons/Random")));  // 30 coins: not enough
  ASSERT_TRUE(run.game.Tap(PathIn("NotEnough/Panel/WatchAd")));
  // The coins go 30, then 50 after the video, which is still short of 60. So the second draw opens
  // the not-enough pop-up again, and the test then sets 60 itself to let the third one through.
  run.game.Frames(2);  // a video of no length pays at once
  ASSERT_TRUE(run.TapAd("Rewarded Video", "Close"));
  run.game.Seconds(2);
  ASSERT_EQ(UserData::Instance().totalCoin, 50);
  ASSERT_TRUE(run.game.Tap(PathIn("Buttons/Random")));
  ASSERT_TRUE(run.game.Tap(PathIn("NotEnough/Panel/Close")));
  ASSERT_TRUE(run.game.Tap(ItemPath(3)));
  UserData::Instance().totalCoin = 60;
  ASSERT_TRUE(run.game.Tap(PathIn("Buttons/Random")));
  // The wait covers the highlight run and the second of blinking before the success pop-up can be
  // tapped.
  run.game.Seconds(6);
  ASSERT_TRUE(run.game.Tap(PathIn("BuySuccessful/Panel/Use")));

  // The draw button is reported at each press, paid or not: two presses are short of coins and one
  // pays. The purchase event below comes once, for the paid draw.
  EXPECT_EQ(Clicks(run),
            (std::vector<std::string>{"mainmenu_shop", "shop_back", "mainmenu_shop", "shop_radom", "shop_ads",
                                      "shop_radom", "shop_notEnough", "shop_item_3", "shop_radom", "shop_use"}));
  // The draw can win only a locked skin, so using the prize cannot add a second report for skin 3.
  EXPECT_EQ(run.Named(services_test::ANALYTICS, "ShopHand:UseHand:Hand003").size(), 1u);
  EXPECT_EQ(run.Named(services_test::ANALYTICS, "ShopHand:BuyRandomHand").size(), 1u);
  EXPECT_TRUE(run.game.IsShown(Brimble::POPUP_INGAME));
}
