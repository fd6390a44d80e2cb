// The controller's world-time loop and the sessions of real game runs.
#include <atomic>

#include <gtest/gtest.h>

#include <cmath>

#include "ServicesGame.h"
#include "engine/core/Time.h"
#include "engine/io/WebRequest.h"
#include "engine/nrbf/DateTime.h"
#include "game/shell/ScreenRegistry.h"
#include "sdk/ServiceTesting.h"

namespace {

using services_test::ServicesGame;

// What the local server says to a time request; a test can change it while the server runs.
enum class Answer { Counter, Text, Decimal, NoMember, NotJson, ServerError, Hang };

// Gives the game a local time server whose answers the test chooses and whose requests it counts.
// Tests follow the controller's loop through the stamp and time that each answer leaves in the
// user record.
class ServerTimeTest : public ::testing::Test {
 protected:
  sdk::ServiceSettings Settings() const {
    sdk::ServiceSettings settings = services_test::QuickAds();
    settings.timeHost = server.Url();
    return settings;
  }

  // Frames keep running while an answer is on its way, so on a busy machine
  // its arrival lags its request by many of them; the exact moment a request
  // goes out is checked frame by frame where it matters.
  static constexpr double ANSWER_SLACK = 1.0;

  // Waits for the next answer to change the stored stamp; its arrival time.
  static double NextStamp(ServicesGame& run) {
    UserData& user = UserData::Instance();
    // Only a changed stamp counts as an answer, which works because the counter gives a new number
    // each time. An answer that repeats the stamp would go unnoticed here.
    const std::int64_t before = user.lastServerTime;
    // An ASSERT cannot be used in a function that returns a value, so after a timeout the test is
    // marked failed and the old time is returned.
    EXPECT_TRUE(run.FramesUntil([&] { return user.lastServerTime != before; }));
    return user.lastGameTime;
  }

  // Restarts the loop and waits until its first request has been answered.
  void AskOnce(ServicesGame& run) {
    const int before = requests;
    run.game.controller().CheckAndGetServerTime();
    // The request count rises as soon as the server is reached, before the game has the answer.
    // Waiting for nothing in flight covers the answer or timeout, and the extra frame lets the
    // loop act on it.
    ASSERT_TRUE(run.FramesUntil([&] { return requests > before && engine::WebRequest::InFlightCount() == 0; }));
    run.game.Frames(1);
  }

  // Atomic because the server's threads use both while the test's thread reads or changes them.
  // They are declared before the server, so they outlive its handlers.
  std::atomic<Answer> answer{Answer::Counter};
  std::atomic<int> requests{0};
  testing_support::LocalHttpServer server{[this](httplib::Server& http) {
    http.Get("/handlers/GetData.ashx", [this](const httplib::Request&, httplib::Response& res) {
      const int count = ++requests;
      switch (answer.load()) {
        case Answer::Counter:
          // Numbers the answers 1, 2, 3 and so on, so the stamp also tells which answer arrived.
          return res.set_content("{\"serverTimeStamp\": " + std::to_string(count) + "}", "application/json");
        case Answer::Text: return res.set_content(R"({"serverTimeStamp": "soon"})", "application/json");
        case Answer::Decimal: return res.set_content(R"({"serverTimeStamp": "1715000000.9"})", "application/json");
        case Answer::NoMember: return res.set_content(R"({"time": 1715000000})", "application/json");
        case Answer::NotJson: return res.set_content("<html>maintenance</html>", "text/html");
        case Answer::ServerError: res.status = 500; return;
        case Answer::Hang: return server.Hang();
      }
    });
  }};
};

TEST_F(ServerTimeTest, RequestsFollowEachOtherAfterAMinuteAndEveryFiveSecondsWhilePvPIsOpen) {
  ServicesGame run(Settings());
  // A stand-in match screen, registered as the match's module will.
  run.game.AddContent("Popups/Popup PvP.json",
                      testing_support::ReadFile(testing_support::SourceDir() / "assets/Popups/Popup Levels.json"));
  ScreenRegistry::Register(Brimble::POPUP_PVP, {"Popup PvP", false, nullptr, nullptr, nullptr});
  // 0 is below the least interval allowed, so the loop has to put in its default of 60.
  UserData::Instance().get_time_interval = 0;
  run.Start();
  const double first = NextStamp(run);
  EXPECT_TRUE(UserData::Instance().hasInternet);
  EXPECT_EQ(UserData::Instance().lastServerTime, 1);
  EXPECT_EQ(UserData::Instance().get_time_interval, 60) << "an interval below 1 becomes the default, kept";

  // Whole frames to the minute, counted once: summing frame lengths drifts.
  const long framesToMinute = std::lround((first + 60 - ServicesGame::Now()) * 60);
  // If the first answer came at 10.0 and it is now 10.5, 59.5 seconds remain, which is 3570 frames
  // at 60 a second. The test runs 3569, expects no new request, then runs one more.
  const std::uint64_t sentBefore = engine::WebRequest::SentCount();
  run.game.Frames(static_cast<int>(framesToMinute) - 1);
  EXPECT_EQ(engine::WebRequest::SentCount(), sentBefore) << "the last frame before the minute asks nothing";
  run.game.Frames(1);
  EXPECT_EQ(engine::WebRequest::SentCount(), sentBefore + 1) << "the minute's frame asks again";
  const double second = NextStamp(run);
  EXPECT_NEAR(second - first, 60, ANSWER_SLACK);

  run.game.controller().ShowPopupPVP();  // restarts the loop at once
  const double atOpen = NextStamp(run);
  EXPECT_LT(atOpen - second, ANSWER_SLACK);
  // A pause is fixed when it begins. The one begun in the match lasts 5 seconds even though the
  // main menu opens during it, and only the next is 60 again.
  const double inMatch = NextStamp(run);
  EXPECT_NEAR(inMatch - atOpen, 5, ANSWER_SLACK);
  run.game.controller().ShowPopup(Brimble::POPUP_MAIN_MENU);
  const double closing = NextStamp(run);
  EXPECT_NEAR(closing - inMatch, 5, ANSWER_SLACK) << "the pause was chosen while the match was open";
  const double after = NextStamp(run);
  EXPECT_NEAR(after - closing, 60, ANSWER_SLACK);
}

TEST_F(ServerTimeTest, EachKindOfAnswerSetsTheConnectionAndTheStamp) {
  struct Case {
    Answer answer;
    bool online;
    std::int64_t stamp;
  };
  constexpr std::int64_t PREVIOUS = 77;
  // Any valid JSON object counts as being online, even without a usable time. Text that is no
  // number gives 0, a decimal loses its fraction, and a missing member or a failed request leaves
  // the stamp at 77.
  const Case cases[] = {
      {Answer::Text, true, 0},
      {Answer::Decimal, true, 1715000000},
      {Answer::NoMember, true, PREVIOUS},
      {Answer::NotJson, false, PREVIOUS},
      {Answer::ServerError, false, PREVIOUS},
      {Answer::Hang, false, PREVIOUS},
  };
  ServicesGame run(Settings());
  run.Start();
  // Lets the loop's first request finish with a counter answer, so it cannot overwrite the values
  // set for the first case.
  NextStamp(run);
  UserData& user = UserData::Instance();
  for (const Case& c : cases) {
    answer = c.answer;
    // Starts from the opposite of what is expected, so a connection flag that is never written
    // fails the check.
    user.hasInternet = !c.online;
    user.lastServerTime = PREVIOUS;
    AskOnce(run);
    EXPECT_EQ(user.hasInternet, c.online) << static_cast<int>(c.answer);
    EXPECT_EQ(user.lastServerTime, c.stamp) << static_cast<int>(c.answer);
  }
}

TEST_F(ServerTimeTest, AServerThatHangsKeepsTheGameGoing) {
  answer = Answer::Hang;
  ServicesGame run(Settings());
  testing_support::LogCapture log;
  run.Start();
  const int before = engine::Time::frameCount();
  // Nothing is in flight before the first request either, so the frame count keeps the wait from
  // ending at once. The hung request is given up after the half second that ServicesGame::Start
  // sets.
  ASSERT_TRUE(
      run.FramesUntil([] { return engine::WebRequest::InFlightCount() == 0 && engine::Time::frameCount() > 10; }));
  EXPECT_GT(engine::Time::frameCount() - before, 10) << "frames went on while the request hung";
  EXPECT_FALSE(UserData::Instance().hasInternet);
  EXPECT_TRUE(log.Contains("No internet"));
}

TEST_F(ServerTimeTest, WithoutAHostNoRequestLeavesTheMachine) {
  ServicesGame run;
  testing_support::LogCapture log;
  EXPECT_EQ(UserData::Instance().Url_timestamp(), "") << "without a host the record names no address";
  // Set to true so that the false expected below must come from the loop itself.
  UserData::Instance().hasInternet = true;
  // The address is a live one, so a request sent to it would be counted and show up in the last
  // check.
  UserData::Instance().url_timestamp = server.Url("/handlers/GetData.ashx?action=GCTData");  // from a save file
  run.Start();
  run.game.Seconds(3);
  EXPECT_FALSE(UserData::Instance().hasInternet);
  EXPECT_TRUE(log.Contains("No internet"));
  EXPECT_EQ(requests, 0) << "an address from the record is never asked";
}

TEST_F(ServerTimeTest, TheFirstSessionOfADayBringsTheDailyReward) {
  struct Run {
    engine::DateTime utc;
    int session;
    int playedDay;
  };
  // Played days are whole days since the first run: twelve hours later is still 0, exactly one day
  // later is 1, and 13 March 2027 is 366. The session number goes to 2 on the second run of 12
  // March and back to 1 on the 13th.
  const Run runs[] = {
      {engine::DateTime::FromCivil(2026, 3, 12, 9, 0, 0, engine::DateTimeKind::Utc), 1, 0},
      {engine::DateTime::FromCivil(2026, 3, 12, 21, 0, 0, engine::DateTimeKind::Utc), 2, 0},
      {engine::DateTime::FromCivil(2026, 3, 13, 9, 0, 0, engine::DateTimeKind::Utc), 1, 1},
      {engine::DateTime::FromCivil(2027, 3, 13, 10, 0, 0, engine::DateTimeKind::Utc), 2, 366},
  };
  testing_support::TempDir installation;
  for (const Run& r : runs) {
    // The clock is fixed before the game is made, so everything the start reads from it belongs to
    // this run's day.
    engine::DateTime::FixClock(r.utc, 0);
    ServicesGame run(services_test::QuickAds(), installation.path());
    testing_support::LogCapture log;
    run.Start();
    run.game.Seconds(3);
    UserData& user = UserData::Instance();
    EXPECT_EQ(user.numSessionInDay, r.session) << r.utc.Year() << " day " << r.utc.DayOfYear();
    EXPECT_EQ(user.GetPlayedDay(), r.playedDay) << r.utc.DayOfYear();
    run.game.Seconds(1.1f);
    // Compares two truths, so the reward must start in a first session and must not in a later
    // one.
    EXPECT_EQ(log.Contains("START DelayShowDailyReward"), r.session == 1) << r.utc.DayOfYear();
    // Has to come before KeepFiles, which copies the saved record from disk and does not write it.
    UserData::Save();  // as the next screen that saves would
    run.KeepFiles(installation.path());
  }
  // The fixed clock is shared by the whole process, so it is given back for the tests that follow.
  engine::DateTime::UseDeviceClock();
}

}  // namespace
