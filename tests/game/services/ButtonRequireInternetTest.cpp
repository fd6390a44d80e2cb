// A button that checks the network before it acts.
#include <atomic>

#include <gtest/gtest.h>

#include "ServicesGame.h"
#include "engine/core/GameObject.h"
#include "engine/io/WebRequest.h"
#include "engine/ui/Button.h"
#include "game/services/ButtonRequireInternet.h"
#include "sdk/ServiceTesting.h"

namespace {

using services_test::ServicesGame;

// Clicks a real button that carries the network check and counts which list of actions runs, with
// a local HTTP server playing the remote end. A test starts the game, calls MakeButton, clicks,
// and runs frames until Answered sees either count rise. The server's handler works on its own
// threads and shares only the hang flag and the ping count with the test.
class ButtonRequireInternetTest : public ::testing::Test {
 protected:
  // A button with the check on it, its actions counted.
  ButtonRequireInternet& MakeButton(ServicesGame& run) {
    engine::GameObject* object = engine::GameObject::Create("Needs Network");
    button = object->AddComponent<engine::Button>();
    auto* check = object->AddComponent<ButtonRequireInternet>();
    check->onSuccess.push_back([this] { ++successes; });
    check->onFailure.push_back([this] { ++failures; });
    run.game.Frames(1);
    return *check;
  }

  bool Answered(ServicesGame& run) {
    // The counts are never reset, so this can wait for the first answer of a test only; a later
    // one needs frames of its own.
    return run.FramesUntil([this] { return successes + failures > 0; });
  }

  int successes = 0;
  int failures = 0;
  engine::Button* button = nullptr;
  // Atomic because the server's threads use these two while the test reads and sets them.
  std::atomic<bool> hang{false};
  std::atomic<int> pings{0};
  // Declared last, so it is destroyed first, before the members its handler uses.
  testing_support::LocalHttpServer server{[this](httplib::Server& http) {
    // Answers the world-time loop's GETs too; only the checks' HEADs count.
    http.Get("/handlers/GetData.ashx", [this](const httplib::Request& req, httplib::Response& res) {
      // httplib passes HEAD requests to Get handlers. The count goes up before the hang, so a test
      // can tell that a request has arrived though it gets no answer.
      pings += req.method == "HEAD";
      if (hang) return server.Hang();
      res.set_content("{}", "application/json");
    });
  }};
};

TEST_F(ButtonRequireInternetTest, AClickChecksTheWorldTimeAddressAndRunsTheMatchingActions) {
  sdk::ServiceSettings settings = services_test::QuickAds();
  // Must be set before the run is built from these settings.
  settings.timeHost = server.Url();
  ServicesGame run(settings);
  run.Start();
  MakeButton(run);
  button->onClick.Invoke();
  ASSERT_TRUE(Answered(run));
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(pings, 1);
}

TEST_F(ButtonRequireInternetTest, WithoutAnAddressTheCheckFailsUnlessDebugSaysSuccess) {
  ServicesGame run;
  run.Start();
  ButtonRequireInternet& check = MakeButton(run);
  button->onClick.Invoke();
  ASSERT_TRUE(Answered(run));
  EXPECT_EQ(failures, 1);
  check.DEBUG_SUCCESS = true;
  button->onClick.Invoke();
  run.game.Frames(2);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(pings, 0) << "no request leaves the machine";
}

TEST_F(ButtonRequireInternetTest, ANewClickCallsOffTheCheckOnItsWay) {
  hang = true;
  ServicesGame run;
  run.Start();
  ButtonRequireInternet& check = MakeButton(run);
  check.ping_uri = server.Url("/handlers/GetData.ashx");
  button->onClick.Invoke();
  // Without this wait the first request might arrive after hang is cleared and be answered like
  // the second.
  ASSERT_TRUE(run.FramesUntil([&] { return pings == 1; }));
  hang = false;
  button->onClick.Invoke();
  ASSERT_TRUE(Answered(run));
  // Leaves time for a late report from the first check, which would raise one of the counts.
  run.game.Frames(10);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 0) << "the first check never reports";
  EXPECT_EQ(engine::WebRequest::InFlightCount(), 0u);
}

}  // namespace
