// The remote values of a real game run, from a local configuration server.
#include <atomic>

#include <gtest/gtest.h>

#include "ServicesGame.h"
#include "engine/io/PlayerPrefs.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "sdk/ServiceTesting.h"
#include "sdk/desktop/remoteconfig/HttpRemoteConfig.h"

namespace {

using services_test::ServicesGame;

// Each path of the local server stands for one kind of answer, and a test picks one by handing it
// to Settings. The server is declared after the flag its handler reads, so it is destroyed first.
class RemoteConfigTest : public ::testing::Test {
 protected:
  sdk::ServiceSettings Settings(std::string_view path) const {
    sdk::ServiceSettings settings = services_test::QuickAds();
    settings.configUrl = server.Url(path);
    return settings;
  }

  // Holds the answer of "/config" until released, so a test sees the game before it.
  std::atomic<bool> released{false};
  testing_support::LocalHttpServer server{[this](httplib::Server& http) {
    // The handler waits on the server's thread, so the game's frames go on meanwhile. It also
    // watches for the server stopping, or a test that fails before the release would hang at
    // shutdown.
    http.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      while (!released && !server.stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      res.set_content(R"({"interstitial_delay": 120, "interstitial_rv_delay": 30, "test_segment": "group b"})",
                      "application/json");
    });
    http.Get("/array",
             [](const httplib::Request&, httplib::Response& res) { res.set_content("[120, 30]", "application/json"); });
    http.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    // The padding alone is as long as the limit, and the key, quotes and braces add ten bytes, so
    // the answer is just over it.
    http.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("{\"pad\":\"" + std::string(sdk::HttpRemoteConfig::MAX_ANSWER_BYTES, 'x') + "\"}",
                      "application/json");
    });
    // Replacing the first four characters turns http into https, so the redirect leads to an
    // address of another scheme.
    http.Get("/elsewhere", [this](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(server.Url("/config").replace(0, 4, "https"));
    });
  }};
};

TEST_F(RemoteConfigTest, FetchedPausesReachTheAdsOnlyOnceTheFetchHasSucceeded) {
  ServicesGame run(Settings("/config"));
  testing_support::LogCapture log;
  run.Start();
  run.UntilAdsReady();
  // The ads are ready although the answer is still held back, so their start does not wait for the
  // fetch.
  AdsManager& ads = AdsManager::Instance();
  EXPECT_EQ(ads.interstitial_delay, 45.0) << "the registered default while the fetch is on its way";
  EXPECT_EQ(ads.interstitial_rv_delay, 45.0);
  EXPECT_TRUE(run.Named("analytics", "test_segment").empty());

  released = true;
  // Waits for the value to move off its default of 45 and not for a set time, as the answer comes
  // over a real connection.
  ASSERT_TRUE(run.FramesUntil([&] { return ads.interstitial_delay != 45.0; }));
  EXPECT_EQ(ads.interstitial_delay, 120.0);
  EXPECT_EQ(ads.interstitial_rv_delay, 30.0);
  EXPECT_TRUE(log.Contains("Fetch completed Success!"));
  // Both services get the segment, each exactly once.
  for (const char* service : {"analytics", "second_analytics"}) {
    std::vector<services_test::Report> segment = run.Named(service, "test_segment");
    ASSERT_EQ(segment.size(), 1u) << service;
    EXPECT_EQ(segment[0]["parameters"]["value"], "group b") << service;
  }
}

TEST_F(RemoteConfigTest, WithoutAConfigurationAddressTheAdsPaceOnTheDefaults) {
  ServicesGame run;
  testing_support::LogCapture log;
  run.Start();
  run.UntilAdsReady();
  // Two seconds let the failed fetch run its course before the values are checked.
  run.game.Seconds(2);
  EXPECT_EQ(AdsManager::Instance().interstitial_delay, 45.0);
  EXPECT_EQ(AdsManager::Instance().interstitial_rv_delay, 45.0);
  EXPECT_TRUE(log.Contains("Fetching Data"));
  EXPECT_TRUE(log.Contains("Fetch failed for unknown reason"));
  EXPECT_TRUE(run.Named("second_analytics", "test_segment").empty()) << "no segment without a fetch";
}

TEST_F(RemoteConfigTest, WithoutARemoteConfigurationServiceThePausesAreTheDefaults) {
  ServicesGame run;
  // The client is removed before the services start, so unlike the test above there is nothing to
  // fetch with at all.
  run.Start([](sdk::ServiceClients& clients) { clients.remoteConfig = nullptr; });
  run.UntilAdsReady();
  EXPECT_EQ(AdsManager::Instance().interstitial_delay, 45.0);
  EXPECT_EQ(AdsManager::Instance().interstitial_rv_delay, 45.0);
  EXPECT_EQ(AnalyticsManager::GetDoubleValue("test_segment"), 0.0) << "a key with no default";
}

// Every bad answer has to log its own reason, end as a failed fetch and leave the values as they
// were.
TEST_F(RemoteConfigTest, BadAnswersLeaveTheLastActivatedValues) {
  struct Case {
    const char* path;
    const char* logged;
  };
  const Case cases[] = {
      {"/array", "is not a JSON object"},
      {"/broken", "HTTP 500"},
      {"/huge", "larger than"},
      {"/elsewhere", "\"https\""},
  };
  for (const Case& c : cases) {
    ServicesGame run(Settings(c.path));
    // Written before Start, as if an earlier run had activated it. The number is stored as text
    // and still has to read as 90; the other pause is not in the file, so it stays at its default
    // of 45.
    testing_support::WriteFile(run.data() / sdk::HttpRemoteConfig::FILE_NAME, R"({"interstitial_delay": "90"})");
    testing_support::LogCapture log;
    run.Start();
    run.UntilAdsReady();
    ASSERT_TRUE(run.FramesUntil([&] { return log.Contains("Fetch failed for unknown reason"); })) << c.path;
    EXPECT_TRUE(log.Contains(c.logged)) << c.path;
    EXPECT_EQ(AdsManager::Instance().interstitial_delay, 90.0) << c.path << ": the last run's value stays";
    EXPECT_EQ(AdsManager::Instance().interstitial_rv_delay, 45.0) << c.path;
    run.game.Seconds(1);
    // Passing false does not create the popup, so it must already be there from normal play.
    EXPECT_NE(run.game.controller().GetPopup(0, false), nullptr) << c.path << ": the game goes on";
  }
}

TEST_F(RemoteConfigTest, TheFirstOpenVersionIsSetOncePerInstallation) {
  // Declared outside the block so that it outlives the first run and can hand its files to the
  // second.
  testing_support::TempDir installation;
  {
    ServicesGame firstRun;
    firstRun.Start();
    ASSERT_TRUE(firstRun.FramesUntil([] { return AnalyticsManager::Instance().isInited; }));
    // The manager keeps the 0 it started with, while the preference is already 1 for the next run.
    // That is why both are checked.
    EXPECT_EQ(AnalyticsManager::Instance().firstOpen, 0) << "the whole first run counts as a first open";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("firstOpen", 0), 1);
    for (const char* service : {"analytics", "second_analytics"}) {
      std::vector<services_test::Report> version = firstRun.Named(service, "first_open_version");
      ASSERT_EQ(version.size(), 1u) << service;
      EXPECT_EQ(version[0]["parameters"]["value"], std::to_string(AnalyticsManager::BUNDLE_VERSION_CODE));
    }
    EXPECT_EQ(firstRun.Named("analytics", "SessionStart").size(), 1u);
    // Copies the files while the first run is still alive; the block then ends it before the
    // second run starts, since both use the same singletons.
    firstRun.KeepFiles(installation.path());
  }
  ServicesGame secondRun(services_test::QuickAds(), installation.path());
  secondRun.Start();
  ASSERT_TRUE(secondRun.FramesUntil([] { return AnalyticsManager::Instance().isInited; }));
  // The 1 kept from the first run is read back, and so no version is reported again.
  EXPECT_EQ(AnalyticsManager::Instance().firstOpen, 1);
  EXPECT_TRUE(secondRun.Named("second_analytics", "first_open_version").empty());
}

}  // namespace
