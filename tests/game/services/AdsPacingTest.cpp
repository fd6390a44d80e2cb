// When the game shows ads, on the manual clock with the house ads network.
#include <gtest/gtest.h>

#include "ServicesGame.h"
#include "engine/io/PlayerPrefs.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"

namespace {

using services_test::Report;
using services_test::ServicesGame;

// Drives AdsManager through whole game runs, moving the clock frame by frame, and reads the
// outcome back from analytics reports, PlayerPrefs values, log lines and the ads on screen. A test
// starts a ServicesGame, waits until ads are ready or a first load has failed, then asks for an ad
// and closes it with TapAd. Time limits are checked from both sides: UntilLastFrameWithin stops
// just short of a limit, then a further frame or a small margin crosses it. It counts in steps of
// FRAME, so FRAME must equal the time one game frame takes.
constexpr double FRAME = 1.0 / 60;

AdsManager& Ads() { return AdsManager::Instance(); }

// A game past the first pour and at level 4, where interstitials are offered.
void OpenForInterstitials(ServicesGame& run) {
  run.UntilAdsReady();
  // Lifts the block a fresh install starts with, which otherwise lasts until a pour has ended.
  Ads().BlockAds(0);
  UserData::Instance().currentLevel = 4;
}

// Counts from the start of the run, so expected values are running totals: a refused request
// leaves the number as it was.
size_t Shown(const ServicesGame& run) { return run.Named(services_test::ANALYTICS, "ad_interstitial_show").size(); }

// Frames on until the next frame would be more than `seconds` after `since`.
void UntilLastFrameWithin(ServicesGame& run, double since, double seconds) {
  while (ServicesGame::Now() + FRAME - since <= seconds) run.game.Frames(1);
}

TEST(AdsPacing, NoInterstitialBeforeTheFirstPourHasEndedNorBeforeLevelFour) {
  ServicesGame run;
  run.Start();
  run.UntilAdsReady();
  // One level below the gate: ads are ready, yet the stored flag must stay 0.
  UserData::Instance().currentLevel = 3;
  run.game.controller().CheckAndShowAds(nullptr);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("allowShowInter", 0), 0);

  UserData::Instance().currentLevel = 4;
  run.game.controller().CheckAndShowAds(nullptr);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("allowShowInter", 0), 1) << "the level gate opens for good";
  // The level gate and the block are separate conditions: the call above opened the gate but still
  // showed nothing.
  EXPECT_EQ(Shown(run), 0u) << "a fresh install is blocked until a pour session ends";
  run.game.Frames(2);
  EXPECT_TRUE(run.OnScreen("Banner")) << "the gate requests the banner";
  // Two loads were reported before the banner's, so its report is the third, at index 2.
  ASSERT_EQ(run.Named(services_test::ANALYTICS, "LoadAds").size(), 3u);
  EXPECT_EQ(run.Named(services_test::ANALYTICS, "LoadAds")[2]["parameters"]["adsType"], "banner");

  pour_fixture::StartLevel(run.game, 1);
  run.game.Hold(7);
  // Covers the 7 s hold and leaves 5 s for the pour to end.
  run.game.Seconds(12);
  // The default of 1 makes a missing key fail here, so a pass means that 0 was really stored.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("blockAds", 1), 0) << "the end of a pour unblocks";
  UserData::Instance().currentLevel = 1;  // the gate is open: the level no longer matters
  run.game.controller().CheckAndShowAds(nullptr);
  EXPECT_EQ(Shown(run), 1u);
  EXPECT_TRUE(run.OnScreen("Interstitial"));
}

TEST(AdsPacing, AClosedInterstitialHoldsTheNextOneBackForFortyFiveSeconds) {
  ServicesGame run;
  run.Start();
  OpenForInterstitials(run);
  int closes = 0;
  Ads().ShowInterstitialAds("popup", "show", [&] { ++closes; });
  run.game.Frames(1);
  ASSERT_TRUE(run.TapAd("Interstitial", "Close"));
  EXPECT_EQ(closes, 1);
  // Read after the tap, because the pause is measured from the closing of the ad and not from its
  // showing.
  const double closed = Ads().lastTimeCloseInter;
  run.game.Frames(1);  // the next one loads

  // Stops on the last frame at which no more than 45 s have passed. The request made there is
  // refused, and the one made a single frame later is granted.
  UntilLastFrameWithin(run, closed, 45);
  Ads().ShowInterstitialAds("popup", "show", [&] { ++closes; });
  EXPECT_EQ(closes, 2) << "refused: the close callback runs at once";
  EXPECT_EQ(Shown(run), 1u);
  run.game.Frames(1);
  Ads().ShowInterstitialAds("popup", "show", [&] { ++closes; });
  EXPECT_EQ(Shown(run), 2u) << "shown once more than 45 s have passed";
  EXPECT_EQ(closes, 2) << "the shown ad calls back when it closes";

  const Report success = run.Named(services_test::ANALYTICS, "ad_interstitial_success").at(0);
  EXPECT_EQ(success["parameters"].dump(), R"({"location":"popup","button_name":"show"})");
  // Two interstitials have been shown by now but only the first was closed, and the counter stands
  // at 1.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("interadsWatched", 0), 1);
  EXPECT_EQ(run.Named("second_analytics", "interstitial").size(), 1u);
}

TEST(AdsPacing, APaidRewardedVideoHoldsInterstitialsBackForItsOwnPause) {
  ServicesGame run;
  run.Start();
  OpenForInterstitials(run);
  int rewards = 0;
  Ads().ShowRewardVideo(
      "shop", "watchAds", [&] { ++rewards; }, nullptr, nullptr);
  run.game.Frames(2);  // a video of no length pays at once
  EXPECT_EQ(rewards, 1);
  ASSERT_TRUE(run.TapAd("Rewarded Video", "Close"));
  const double paid = Ads().lastTimeCloseReward;

  // The request at 30 s is refused and the one a frame past 45 s is granted, so the test places
  // the end of the pause between these two points without fixing it more closely.
  UntilLastFrameWithin(run, paid, 30);
  int closes = 0;
  Ads().ShowInterstitialAds("popup", "show", [&] { ++closes; });
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(Shown(run), 0u) << "30 s after a reward";
  UntilLastFrameWithin(run, paid, 45);
  run.game.Frames(1);
  Ads().ShowInterstitialAds("popup", "show", nullptr);
  EXPECT_EQ(Shown(run), 1u);
  // The reward came while the video was still open; closing it afterwards must not pay again.
  EXPECT_EQ(rewards, 1) << "the reward is paid once";
  EXPECT_EQ(engine::PlayerPrefs::GetInt("rewardadsWatced", 0), 1);
  EXPECT_TRUE(run.Named(services_test::ANALYTICS, "ad_rv_skip").empty());
}

TEST(AdsPacing, AVideoClosedBeforeItsEndPaysNothingAndIsReportedAsSkipped) {
  sdk::ServiceSettings settings = services_test::QuickAds();
  // Has to be set before the run is built, since the settings go in through the constructor. With
  // 5 s of video, the close after 2 s comes before the end.
  settings.ads.rewardedVideo.lengthSeconds = 5;
  ServicesGame run(settings);
  run.Start();
  run.UntilAdsReady();
  int rewards = 0;
  int closes = 0;
  Ads().ShowRewardVideo(
      "ingame", "hint", [&] { ++rewards; }, [&] { ++closes; }, nullptr);
  run.game.Seconds(2);
  ASSERT_TRUE(run.TapAd("Rewarded Video", "Close"));
  // Runs to about 8 s after the request, past the video's 5 s, so a reward paid late by a closed
  // video would be noticed.
  run.game.Seconds(6);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(run.Named(services_test::ANALYTICS, "ad_rv_skip").size(), 1u);
  ASSERT_EQ(run.Named(services_test::ANALYTICS, "ad_rv_click").size(), 1u);
  EXPECT_EQ(run.Named(services_test::ANALYTICS, "ad_rv_click")[0]["parameters"].dump(),
            R"({"location":"ingame","button_name":"hint"})");
  EXPECT_TRUE(Ads().isRewardVideoAvaiable()) << "a new video was loaded";
}

TEST(AdsPacing, FailedLoadsRetryAfterTwoFourEightSixteenThirtyTwoThenSixtyFourSeconds) {
  sdk::ServiceSettings settings = services_test::QuickAds();
  // With a fill rate of 0 no interstitial load succeeds, while rewarded videos keep their own
  // setting and still load.
  settings.ads.interstitial.fillRate = 0;
  ServicesGame run(settings);
  run.Start();
  ASSERT_TRUE(run.FramesUntil([] { return Ads().interstitialRetryAttempt == 1; }));
  // The first failure is the zero point for the times in the table below.
  const double first = ServicesGame::Now();
  // Each failure comes a frame after its load; the margin covers those frames.
  struct Step {
    double after;
    int failures;
  };
  // Each time is the sum of the waits so far: 2, 2+4=6, 6+8=14, 14+16=30, 30+32=62, then 62+64=126
  // and 126+64=190, as the wait stops growing at 64 s.
  const Step steps[] = {{2, 2}, {6, 3}, {14, 4}, {30, 5}, {62, 6}, {126, 7}, {190, 8}};
  constexpr double MARGIN = 0.25;
  for (const Step& step : steps) {
    UntilLastFrameWithin(run, first, step.after - MARGIN);
    // Checked just before the due time as well, so a retry that comes too early fails too.
    EXPECT_EQ(Ads().interstitialRetryAttempt, step.failures - 1) << "before " << step.after << " s";
    UntilLastFrameWithin(run, first, step.after + MARGIN);
    EXPECT_EQ(Ads().interstitialRetryAttempt, step.failures) << "after " << step.after << " s";
  }
  size_t failed = 0;
  for (const Report& report : run.Named(services_test::ANALYTICS, "LoadFailAds"))
    failed += report["parameters"]["adsType"] == "Interstitial";
  EXPECT_EQ(failed, 8u);
  EXPECT_EQ(Ads().rewardedRetryAttempt, 0) << "the video loads, so its count stays at 0";
}

TEST(AdsPacing, RetryDelaysGrowToSixtyFourSecondsAndStay) {
  // The delay is 2 to the power of the attempt up to attempt 6, which gives 64; attempts 7 and 8
  // stay there. Powers of two are exact in a double, so plain equality holds.
  const double expected[] = {1, 2, 4, 8, 16, 32, 64, 64, 64};
  for (int attempt = 0; attempt < 9; ++attempt)
    EXPECT_EQ(AdsManager::RetryDelay(attempt), expected[attempt]) << attempt;
}

TEST(AdsPacing, AppOpenAdsWaitForTheThirdRunAndForASecondReturn) {
  testing_support::LogCapture log;
  // The log capture outlives the single runs, so this total spans all three of them.
  auto appOpenShows = [&] {
    int shown = 0;
    for (const std::string& line : log.lines())
      shown += line.find("App Open ad \"app-open\" shown") != std::string::npos;
    return shown;
  };
  testing_support::TempDir installation;
  {
    ServicesGame firstRun;
    firstRun.Start();
    firstRun.UntilAdsReady();
    Ads().ShowAppOpenAds();
    firstRun.game.Frames(3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("needShowOAA", 0), 0) << "the first run after installation asks for nothing";
    // Must happen while the run still exists; the next run is built from this folder and so
    // continues the same installation.
    firstRun.KeepFiles(installation.path());
  }
  {
    ServicesGame secondRun(services_test::QuickAds(), installation.path());
    secondRun.Start();
    secondRun.UntilAdsReady();
    EXPECT_EQ(AnalyticsManager::Instance().firstOpen, 1);
    Ads().ShowAppOpenAds();
    secondRun.game.Frames(3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("needShowOAA", 0), 1);
    EXPECT_EQ(appOpenShows(), 0);
    secondRun.KeepFiles(installation.path());
  }
  ServicesGame thirdRun(services_test::QuickAds(), installation.path());
  thirdRun.Start();
  thirdRun.UntilAdsReady();
  Ads().ShowAppOpenAds();
  thirdRun.game.Frames(3);
  EXPECT_EQ(appOpenShows(), 1) << "from the third run on";
  ASSERT_TRUE(thirdRun.TapAd("App Open", "Close"));

  engine::World& world = thirdRun.game.world();
  // The app-open ad closed above does not count towards arming: one return arms, and only the
  // following one shows an ad.
  world.SendApplicationPause(false);  // the first return only arms
  thirdRun.game.Frames(3);
  EXPECT_EQ(appOpenShows(), 1);
  world.SendApplicationPause(false);
  thirdRun.game.Frames(3);
  EXPECT_EQ(appOpenShows(), 2);
  ASSERT_TRUE(thirdRun.TapAd("App Open", "Close"));

  // No pour has been played in these three runs, so the interstitial block has to be lifted by
  // hand.
  Ads().BlockAds(0);
  Ads().ShowInterstitialAds("popup", "show", nullptr);
  thirdRun.game.Frames(1);
  ASSERT_TRUE(thirdRun.TapAd("Interstitial", "Close"));
  world.SendApplicationPause(false);  // back from the game's own ad: re-armed only
  thirdRun.game.Frames(3);
  EXPECT_EQ(appOpenShows(), 2);
  // Armed again by the return before it, this one shows the third ad.
  world.SendApplicationPause(false);
  thirdRun.game.Frames(3);
  EXPECT_EQ(appOpenShows(), 3);
}

}  // namespace
