/*
 * Follows house ads from load to show to close on a world stepped at 60 frames a second, with
 * times counted in frames. The fixture starts a network with chosen settings, and MakeAd turns
 * each ad's callbacks into strings in `happened`, so a test can compare the exact events and their
 * order. Overlays are looked up by path in the scene that outlives scene changes, and their
 * buttons are tapped through the event system. Loaded ads start with an empty event list.
 */
#include "sdk/desktop/ads/HouseAdNetwork.h"

#include <gtest/gtest.h>

#include "../ServiceTesting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/sprite/Texture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "sdk/desktop/base/Overlay.h"

namespace {

using sdk::AdFormat;
using sdk::AdFormatSettings;
using sdk::HouseAdNetwork;

constexpr int FPS = 60;

class HouseAdNetworkTest : public service_test::ServiceTest {
 public:
  // An initialised network on these settings.
  HouseAdNetwork& Network(const sdk::AdNetworkSettings& settings = {}) {
    network = std::make_unique<HouseAdNetwork>(world, settings);
    bool initialized = false;
    network->Initialize([&] { initialized = true; });
    // Initialising takes a set time, so it is waited out in frames; an ad loaded earlier would
    // fail.
    Frames(static_cast<int>(HouseAdNetwork::INITIALIZE_SECONDS * FPS));
    EXPECT_TRUE(initialized);
    return *network;
  }

  // An ad whose events are written to `happened`.
  std::unique_ptr<sdk::Ad> MakeAd(AdFormat format) {
    sdk::AdEvents events;
    events.onLoaded = [this] { happened.push_back("loaded"); };
    events.onLoadFailed = [this](const sdk::AdError& e) {
      happened.push_back("load failed " + std::to_string(e.code));
    };
    events.onShowFailed = [this](const sdk::AdError& e) {
      happened.push_back("show failed " + std::to_string(e.code));
    };
    events.onRewarded = [this] { happened.push_back("rewarded"); };
    events.onClosed = [this] { happened.push_back("closed"); };
    return network->CreateAd(format, "unit 1", std::move(events));
  }

  // Waits for the load and then clears the list, so that a test sees only what follows it.
  std::unique_ptr<sdk::Ad> Loaded(AdFormat format) {
    auto ad = MakeAd(format);
    ad->Load();
    EXPECT_TRUE(FramesUntil([&] { return ad->IsLoaded(); }));
    happened.clear();
    return ad;
  }

  // Gives null once the overlay is gone, which the tests use to check that it was removed.
  static engine::GameObject* Overlay(std::string_view path) {
    return engine::World::Current().scenes().dontDestroyOnLoadScene().Find(path);
  }
  static std::string Countdown(std::string_view overlay) {
    return Overlay(std::string(overlay) + "/Countdown")->GetComponent<engine::Text>()->text();
  }
  // False means that no close button could be tapped at that path, as while an interstitial is
  // still counting down.
  bool TapClose(std::string_view overlay) {
    return events.Tap(std::string(sdk::OVERLAY_CANVAS_NAME) + "/" + std::string(overlay) + "/Close");
  }

  engine::EventSystem& events = engine::EventSystem::Install(world);
  std::unique_ptr<HouseAdNetwork> network;
  std::vector<std::unique_ptr<sdk::Ad>> kept;  // ads whose events a case waits for
  std::vector<std::string> happened;
};

TEST_F(HouseAdNetworkTest, LoadsEndAsTheSettingsSayAfterTheirDelay) {
  struct Case {
    AdFormat format;
    AdFormatSettings settings;
    const char* outcome;
  };
  const Case cases[] = {
      {AdFormat::Interstitial, {.fillRate = 1, .loadDelaySeconds = 2}, "loaded"},
      {AdFormat::RewardedVideo, {.fillRate = 0, .loadFailureCode = 7, .loadDelaySeconds = 0.5f}, "load failed 7"},
      {AdFormat::Banner, {.fillRate = 1, .loadDelaySeconds = 0}, "loaded"},
  };
  for (const Case& c : cases) {
    sdk::AdNetworkSettings settings;
    // All three formats get the same settings, so the case's format finds them whichever entry it
    // reads.
    settings.interstitial = settings.rewardedVideo = settings.banner = c.settings;
    Network(settings);
    happened.clear();
    auto ad = MakeAd(c.format);
    ad->Load();
    // A delay of 2 s is 120 frames: 119 have to stay silent and the next one brings the result. A
    // delay of 0 still takes one frame, because the answer must not come inside Load itself.
    const int frames = std::max(1, static_cast<int>(c.settings.loadDelaySeconds * FPS));
    Frames(frames - 1);
    EXPECT_TRUE(happened.empty()) << c.outcome << " after " << frames - 1 << " frames";
    Frame();
    EXPECT_EQ(happened, std::vector<std::string>{c.outcome}) << "after " << frames << " frames";
    // Fill rates of exactly 1 and 0 leave nothing to chance, so the outcome is certain in each
    // case.
    EXPECT_EQ(ad->IsLoaded(), c.settings.fillRate == 1);
  }
}

TEST_F(HouseAdNetworkTest, ShowsAndLoadsThatCannotBeMadeFailWithTheirCode) {
  struct Case {
    const char* name;
    std::function<void(HouseAdNetworkTest&)> act;
    std::string outcome;
  };
  const Case cases[] = {
      {"show before a load",
       [](HouseAdNetworkTest& t) {
         t.kept.push_back(t.MakeAd(AdFormat::Interstitial));
         t.kept.back()->Show();
       },
       "show failed 4"},
      {"show failure from the settings",
       [](HouseAdNetworkTest& t) {
         sdk::AdNetworkSettings settings;
         settings.rewardedVideo.showFailureCode = 9;
         t.Network(settings);
         t.kept.push_back(t.Loaded(AdFormat::RewardedVideo));
         t.kept.back()->Show();
         EXPECT_FALSE(t.kept.back()->IsLoaded()) << "a show uses the ad up";
       },
       "show failed 9"},
      {"load before the network is initialised",
       [](HouseAdNetworkTest& t) {
         // Replaces the network without running the frames that initialise it, so the load meets
         // one that is not ready.
         t.network = std::make_unique<HouseAdNetwork>(t.world, sdk::AdNetworkSettings{});
         t.kept.push_back(t.MakeAd(AdFormat::Banner));
         t.kept.back()->Load();
       },
       "load failed 1"},
      {"a second full-screen ad",
       [](HouseAdNetworkTest& t) {
         // Both ads are loaded before either is shown. The first show succeeds and reports nothing
         // within the case's single frame, so the one event expected belongs to the refused second
         // ad.
         t.kept.push_back(t.Loaded(AdFormat::Interstitial));
         t.kept.push_back(t.Loaded(AdFormat::RewardedVideo));
         t.kept[0]->Show();
         t.kept[1]->Show();
         EXPECT_TRUE(t.kept[1]->IsLoaded()) << "a refused show keeps the ad";
       },
       "show failed 5"},
  };
  for (const Case& c : cases) {
    // Ads of the previous case go before Network() replaces the network that made them.
    kept.clear();
    Network();
    happened.clear();
    c.act(*this);
    // Callers must be able to finish their own call before a failure reaches them, so the list is
    // checked once right after the call and again one frame later.
    EXPECT_TRUE(happened.empty()) << c.name << ": the failure comes in a later frame";
    Frame();
    EXPECT_EQ(happened, std::vector<std::string>{c.outcome}) << c.name;
  }
}

TEST_F(HouseAdNetworkTest, ARewardedVideoPaysInTheFrameThatReachesItsEnd) {
  Network();
  auto video = Loaded(AdFormat::RewardedVideo);
  video->Show();
  // After 299 of 300 frames only 1/60 s is left, yet the countdown still says 1, so it rounds up.
  // Frame 300 pays the reward, while the ad stays open until it is tapped away.
  Frames(5 * FPS - 1);
  EXPECT_TRUE(happened.empty());
  EXPECT_EQ(Countdown("Service Overlays/Rewarded Video"), "Reward in 1");
  Frame();
  EXPECT_EQ(happened, std::vector<std::string>{"rewarded"});
  EXPECT_EQ(Countdown("Service Overlays/Rewarded Video"), "Reward earned");
  EXPECT_TRUE(TapClose("Rewarded Video"));
  Frame();
  EXPECT_EQ(happened, (std::vector<std::string>{"rewarded", "closed"}));
  EXPECT_EQ(Overlay("Service Overlays/Rewarded Video"), nullptr);
}

TEST_F(HouseAdNetworkTest, ARewardedVideoClosedEarlyPaysNothing) {
  Network();
  auto video = Loaded(AdFormat::RewardedVideo);
  video->Show();
  Frames(2 * FPS);
  EXPECT_TRUE(TapClose("Rewarded Video"));
  // Runs on well past the video's five seconds, so a reward that arrived late, after the close at
  // two seconds, would be caught.
  Frames(5 * FPS);
  EXPECT_EQ(happened, std::vector<std::string>{"closed"});
  EXPECT_EQ(Overlay("Service Overlays/Rewarded Video"), nullptr);
}

TEST_F(HouseAdNetworkTest, AnInterstitialOffersItsCloseButtonOnceItsLengthHasPassed) {
  Network();
  auto interstitial = Loaded(AdFormat::Interstitial);
  interstitial->Show();
  // Three seconds are 180 frames. At frame 179 the tap finds no button, and at frame 180 it closes
  // the ad.
  Frames(3 * FPS - 1);
  EXPECT_EQ(Countdown("Service Overlays/Interstitial"), "Close in 1");
  EXPECT_FALSE(TapClose("Interstitial"));
  Frame();
  EXPECT_TRUE(TapClose("Interstitial"));
  EXPECT_EQ(happened, std::vector<std::string>{"closed"});
  EXPECT_FALSE(interstitial->IsLoaded());
}

TEST_F(HouseAdNetworkTest, ABannerShowsAPictureAlongTheBottomUntilItsAdIsDropped) {
  Network();
  auto banner = Loaded(AdFormat::Banner);
  banner->Show();
  engine::GameObject* shown = Overlay("Service Overlays/Banner");
  ASSERT_NE(shown, nullptr);
  const auto& picture = shown->Find<engine::RawImage>("Picture")->texture();
  ASSERT_NE(picture, nullptr);
  // Row 0 is the bottom of the picture, so comparing it with the top row tells a drawn picture
  // from one flat colour.
  EXPECT_NE(picture->GetPixel(0, 0), picture->GetPixel(0, picture->height() - 1)) << "liquid below, sky above";
  // Destroying the ad object is what takes the banner down. This is not a close by the player, so
  // no event follows.
  banner.reset();
  Frame();
  EXPECT_EQ(Overlay("Service Overlays/Banner"), nullptr);
  EXPECT_TRUE(happened.empty());
}

}  // namespace
