/*
 * Checks how remote config values move from the server to the game: a fetch only stores them as
 * waiting, Activate puts them in use, and they are kept in the data folder for the next run.
 * Defaults fill in for keys without an activated value. A local server offers one good answer and
 * three bad ones by path. Failed, overlapping and too-early fetches must report their status and
 * leave the values in use alone.
 */
#include "sdk/desktop/remoteconfig/HttpRemoteConfig.h"

#include <gtest/gtest.h>

#include "../ServiceTesting.h"

namespace {

using sdk::FetchFailureReason;
using sdk::FetchResult;
using sdk::FetchStatus;
using sdk::HttpRemoteConfig;

const sdk::RemoteConfigDefaults DEFAULTS = {{"interstitial_delay", 45.0}, {"interstitial_rv_delay", 45.0}};

class HttpRemoteConfigTest : public service_test::ServiceTest {
 protected:
  // Waits for the answer, so it cannot overlap two fetches; the spacing test calls config.Fetch
  // directly for that.
  FetchResult Fetch(HttpRemoteConfig& config) {
    return Await<FetchResult>([&](auto done) { config.Fetch(done); });
  }

  testing_support::LocalHttpServer server{[](httplib::Server& http) {
    http.Get("/config", [](const httplib::Request&, httplib::Response& res) {
      // Leaves out interstitial_rv_delay, so that key must keep its default of 45 after
      // activation.
      res.set_content(R"({"interstitial_delay": 120, "test_segment": "group b"})", "application/json");
    });
    // Valid JSON, but not an object, so parsing alone does not catch it.
    http.Get("/array",
             [](const httplib::Request&, httplib::Response& res) { res.set_content("[120]", "application/json"); });
    http.Get("/garbage", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("interstitial_delay=120", "text/plain");
    });
    http.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
  }};
};

TEST_F(HttpRemoteConfigTest, FetchedValuesCountFromActivationOnAndInTheNextRun) {
  {
    HttpRemoteConfig config(world, data.path(), server.Url("/config"));
    config.SetDefaults(DEFAULTS);
    EXPECT_EQ(config.GetDouble("interstitial_delay"), 45.0);
    // A key with neither a default nor a fetched value reads as empty text.
    EXPECT_EQ(config.GetString("test_segment"), "");

    EXPECT_EQ(Fetch(config).status, FetchStatus::Success);
    EXPECT_EQ(config.GetDouble("interstitial_delay"), 45.0) << "fetched values wait for activation";
    EXPECT_TRUE(config.Activate());
    EXPECT_FALSE(config.Activate()) << "nothing new waits";
    EXPECT_EQ(config.GetDouble("interstitial_delay"), 120.0);
    EXPECT_EQ(config.GetDouble("interstitial_rv_delay"), 45.0);
    EXPECT_EQ(config.GetString("test_segment"), "group b");
    // The value "group b" is no number, so it reads as 0 instead of failing.
    EXPECT_EQ(config.GetDouble("test_segment"), 0.0);
  }
  // The next run is offline: no address, so the fetch fails and the values hold.
  HttpRemoteConfig nextRun(world, data.path(), "");
  nextRun.SetDefaults(DEFAULTS);
  // The kept value of 120 wins over the default of 45, although SetDefaults ran after the service
  // was opened.
  EXPECT_EQ(nextRun.GetDouble("interstitial_delay"), 120.0);
  FetchResult offline = Fetch(nextRun);
  EXPECT_EQ(offline.status, FetchStatus::Failure);
  EXPECT_EQ(offline.failureReason, FetchFailureReason::Error);
  // The failed fetch left nothing waiting, so there is nothing to activate.
  EXPECT_FALSE(nextRun.Activate());
  EXPECT_EQ(nextRun.GetString("test_segment"), "group b");
}

TEST_F(HttpRemoteConfigTest, AnAnswerThatIsNoJsonObjectIsIgnored) {
  struct Case {
    const char* path;
    const char* logged;
  };
  const Case cases[] = {
      {"/array", "is not a JSON object"},
      {"/garbage", "RemoteConfig answer of"},
      {"/broken", "HTTP 500"},
  };
  // Stands for values kept by an earlier run. The number is written as text on purpose: "90" must
  // read as 90.0, and it differs from the default of 45, so a fallback to the defaults would show.
  testing_support::WriteFile(data / HttpRemoteConfig::FILE_NAME, R"({"interstitial_delay": "90"})");
  for (const Case& c : cases) {
    HttpRemoteConfig config(world, data.path(), server.Url(c.path));
    config.SetDefaults(DEFAULTS);
    testing_support::LogCapture log;
    FetchResult result = Fetch(config);
    EXPECT_EQ(result.status, FetchStatus::Failure) << c.path;
    EXPECT_EQ(result.failureReason, FetchFailureReason::Error) << c.path;
    EXPECT_TRUE(log.Contains(c.logged)) << c.path;
    EXPECT_FALSE(config.Activate()) << c.path;
    EXPECT_EQ(config.GetDouble("interstitial_delay"), 90.0) << c.path;
  }
}

TEST_F(HttpRemoteConfigTest, ServerFetchesAreSpacedByTheMinimumInterval) {
  HttpRemoteConfig config(world, data.path(), server.Url("/config"));
  std::optional<FetchResult> first, meanwhile;
  config.Fetch([&](const FetchResult& result) { first = result; });
  // Sent while the first fetch is under way, so it is answered Pending and the first one still
  // succeeds.
  config.Fetch([&](const FetchResult& result) { meanwhile = result; });
  ASSERT_TRUE(FramesUntil([&] { return first && meanwhile; }));
  EXPECT_EQ(first->status, FetchStatus::Success);
  EXPECT_EQ(meanwhile->status, FetchStatus::Pending);

  // Taken before the throttled fetch, so the time it reports must lie after this one.
  const auto now = std::chrono::system_clock::now();
  FetchResult throttled = Fetch(config);
  EXPECT_EQ(throttled.status, FetchStatus::Failure);
  EXPECT_EQ(throttled.failureReason, FetchFailureReason::Throttled);
  EXPECT_GT(throttled.throttledUntil, now);
  EXPECT_LE(throttled.throttledUntil, now + std::chrono::seconds(61));

  // The interval follows the clock that Advance moves, so the test does not have to wait for real.
  Advance(HttpRemoteConfig::MIN_FETCH_INTERVAL_SECONDS);
  EXPECT_EQ(Fetch(config).status, FetchStatus::Success);
}

}  // namespace
