// The analytics events of real game runs, read back from the JSON lines the
// two analytics services wrote.
#include <gtest/gtest.h>

#include "ServicesGame.h"
#include "engine/io/PlayerPrefs.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/LogManager.h"
#include "sdk/clients/analytics/AnalyticsClient.h"

namespace {

using services_test::Report;
using services_test::ServicesGame;

// Plays levels or calls the reporting functions directly, then compares what each of the two
// analytics services recorded. The first service receives an event's parameters as separate
// entries; for several events the second receives them joined in one "fields" text of name=value
// pairs. Reports pile up during a run, so tests check how many there are before reading one by
// index. Most tests go through StartedGame, which waits until analytics is ready; those about a
// service that never becomes ready call Start themselves.
constexpr const char* B = "second_analytics";

// Holds for that long and waits until the pour has been scored.
void PlayOut(testing_support::GameHarness& game, float holdSeconds) {
  game.Hold(holdSeconds);
  // The wait includes the hold itself and adds 5 s for scoring: a 7 s hold runs the clock for 12
  // s.
  game.Seconds(holdSeconds + 5);
}

void StartedGame(ServicesGame& run) {
  run.Start();
  // ASSERT_TRUE can only be used in a function that returns void, so this helper hands nothing
  // back and works on the caller's run.
  ASSERT_TRUE(run.FramesUntil([] { return AnalyticsManager::Instance().isInited; }));
}

// The analytics service with its dependencies missing: it gets nothing.
class UnavailableAnalytics final : public sdk::AnalyticsClient {
 public:
  void CheckDependencies(std::function<void(sdk::DependencyStatus)> onChecked) override {
    // Answers within the call itself, so the manager learns of the missing dependencies without
    // waiting for a later frame.
    onChecked(sdk::DependencyStatus::Unavailable);
  }
  // Counts instead of writing, as SetUserProperty does, so one number shows whether anything at
  // all got through.
  void LogEvent(std::string_view, std::span<const sdk::AnalyticsParameter>) override { ++reports; }
  void SetUserProperty(std::string_view, std::string_view) override { ++reports; }
  int reports = 0;
};

TEST(AnalyticsCatalogue, ALevelPlayedTwiceReportsItsStartsEndAndCounters) {
  ServicesGame run;
  StartedGame(run);
  pour_fixture::StartLevel(run.game, 1);

  std::vector<Report> start = run.Named(services_test::ANALYTICS, "level_start");
  ASSERT_EQ(start.size(), 1u);
  // Comparing the dumped text pins the names, the values and their order at once; parameters
  // without a value are still sent, as empty texts.
  EXPECT_EQ(start[0]["parameters"].dump(), R"({"level_id":"11","level_retry":"0","game_mode":"","difficult":""})");
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Level11", -1), 0);
  std::vector<Report> startB = run.Named(B, "level_start");
  ASSERT_EQ(startB.size(), 1u);
  EXPECT_EQ(startB[0]["parameters"]["fields"], "level_id=11;level_retry=0;game_mode=;difficult=;");
  std::vector<Report> progression = run.Named(B, "started");
  ASSERT_EQ(progression.size(), 1u);
  EXPECT_EQ(progression[0]["parameters"].dump(), R"({"environment":"Main","level":"11"})");
  ASSERT_EQ(run.Named(services_test::ANALYTICS, "start_level").size(), 1u);
  EXPECT_EQ(run.Named(services_test::ANALYTICS, "start_level")[0]["parameters"].dump(), R"({"uid":"10001"})");

  PlayOut(run.game, 7);  // to the top: three stars and a crown
  std::vector<Report> end = run.Named(services_test::ANALYTICS, "level_end");
  ASSERT_EQ(end.size(), 1u);
  const Report& p = end[0]["parameters"];
  EXPECT_EQ(p["level_id"], "11");
  EXPECT_EQ(p["level_retry"], "0") << "a text: only the count of actions and the duration are numbers";
  EXPECT_EQ(p["result"], "success");
  // Compared with a number, while level_retry above is compared with a text: the two kinds must
  // not be swapped.
  EXPECT_EQ(p["ingame_action_count"], 0.0);
  // The hold alone takes 7 s, so the reported duration has to be longer.
  EXPECT_GT(p["ingame_duration"].get<double>(), 7.0);
  // The duration differs from run to run, so the whole text can't be compared as for level_start;
  // the keys are collected to check their order on their own.
  std::vector<std::string> order;
  for (const auto& [key, value] : p.items()) order.push_back(key);
  EXPECT_EQ(order, (std::vector<std::string>{"level_id", "level_retry", "result", "ingame_action_count",
                                             "ingame_duration", "game_mode", "difficult"}));
  std::vector<Report> endB = run.Named(B, "level_end");
  ASSERT_EQ(endB.size(), 1u);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test. It stops before the duration, whose value is not fixed.
  EXPECT_EQ(endB[0]["parameters"]["fields"].get<std::string>().rfind("level_retry=11;character=0;result=success;"
                                                                     "ingame_action_count=0;ingame_duration=",
                                                                     0),
            0u);
  EXPECT_EQ(run.Named(services_test::ANALYTICS, "level_win").size(), 1u);
  EXPECT_EQ(run.Named(B, "completed").size(), 1u);
  ASSERT_EQ(run.Named(services_test::ANALYTICS, "finish_level").size(), 1u);
  // Here retry is 1 for the same play that level_retry reports as 0, so the two numbers are not
  // interchangeable.
  EXPECT_EQ(run.Named(services_test::ANALYTICS, "finish_level")[0]["parameters"].dump(),
            R"({"uid":"10001","star":"3","crown":"1","retry":"1"})");
  EXPECT_EQ(run.Named(services_test::ANALYTICS, "FinishTutorial").size(), 0u) << "the tutorial was already complete";
  EXPECT_EQ(engine::PlayerPrefs::GetInt("gameCount", 0), 1);
  std::vector<Report> gameCount = run.Named(B, "game_count");
  ASSERT_EQ(gameCount.size(), 1u);
  EXPECT_EQ(gameCount[0]["parameters"]["value"], "1");

  pour_fixture::StartLevel(run.game, 1);
  start = run.Named(services_test::ANALYTICS, "level_start");
  ASSERT_EQ(start.size(), 2u);
  // The second start of the same level raises the count from 0 to 1, in the report and in the
  // stored value alike.
  EXPECT_EQ(start[1]["parameters"]["level_retry"], "1");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Level11", -1), 1);
}

TEST(AnalyticsCatalogue, HintsCountAsActionsOfTheLevelTheyAreUsedIn) {
  ServicesGame run;
  StartedGame(run);
  // Set before the level starts so that there is a hint to spend when the button is tapped.
  UserData::Instance().totalHint = 2;
  pour_fixture::StartLevel(run.game, 1);
  ASSERT_TRUE(run.game.Tap(services_test::HINT_BUTTON));
  // These 3 s lie between the two hints, which is why the second action's duration must exceed 3.
  run.game.Seconds(3);
  // As a retry with a hint presses it: the hint is already shown, counted all the same.
  run.game.session()->HintClickedHandler();
  // Leaving through the back button ends the level, and that is what produces the level_end report
  // with the result "quit".
  run.game.session()->BackHandler();  // the session's back button, under the daily reward by now

  std::vector<Report> actions = run.Named(services_test::ANALYTICS, "ingame_action");
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[0]["parameters"]["level_id"], "11");
  // The number in the index starts at 1 and goes up with each hint, including one that is already
  // shown.
  EXPECT_EQ(actions[0]["parameters"]["action_index"], "hint_1");
  EXPECT_EQ(actions[1]["parameters"]["action_index"], "hint_2");
  EXPECT_GT(actions[1]["parameters"]["ingame_duration"].get<double>(), 3.0);
  EXPECT_TRUE(run.Named(B, "ingame_action").empty()) << "the analytics service's own event";
  std::vector<Report> end = run.Named(services_test::ANALYTICS, "level_end");
  ASSERT_EQ(end.size(), 1u);
  EXPECT_EQ(end[0]["parameters"]["result"], "quit");
  EXPECT_EQ(end[0]["parameters"]["ingame_action_count"], 2.0);
}

TEST(AnalyticsCatalogue, SpacesLeaveNamesAndTheAnalyticsServicesParameters) {
  ServicesGame run;
  StartedGame(run);
  // The space sits in a parameter's value here and in the event's name in the next call, because
  // the two are treated differently.
  AnalyticsManager::Instance().OnButtonClick("main menu");
  LogManager::Log("Reason Quit Game");

  std::vector<Report> clicks = run.Named(services_test::ANALYTICS, "button_click");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0]["parameters"].dump(), R"({"ui_name":"mainmenu"})");
  ASSERT_EQ(run.Named(B, "button_click").size(), 1u);
  // The second service keeps the space inside the value, although both services get the event name
  // without spaces.
  EXPECT_EQ(run.Named(B, "button_click")[0]["parameters"]["fields"], "ui_name=main menu;");
  EXPECT_EQ(run.Named(services_test::ANALYTICS, "ReasonQuitGame").size(), 1u);
  EXPECT_EQ(run.Named(B, "ReasonQuitGame").size(), 1u);
}

TEST(AnalyticsCatalogue, NamesBuiltFromNumbersKeepTheirDigits) {
  struct Case {
    std::function<void()> report;
    const char* name;
  };
  // The calls are wrapped in functions so that they run inside the loop, once the game has
  // started. The numbers are padded with zeros: level 5 becomes 05, 12 stays as it is, and hand 7
  // becomes 007.
  const Case cases[] = {
      {[] { LogManager::PlayPVP(true, 5); }, "PlayPVP:Win:Passed05Lv"},
      {[] { LogManager::PlayPVP(false, 12); }, "PlayPVP:Lose:Passed12Lv"},
      {[] { LogManager::UseHand(7); }, "ShopHand:UseHand:Hand007"},
      {[] { LogManager::BuyRandomHand(); }, "ShopHand:BuyRandomHand"},
      {[] { LogManager::PlayCountPVP(); }, "Sessions:PVP"},
      {[] { LogManager::FinishTutorial(); }, "FinishTutorial"},
      {[] { LogManager::ReasonReturnGame("AfterWin"); }, "ReasonReturnGame:AfterWin"},
  };
  ServicesGame run;
  StartedGame(run);
  for (const Case& c : cases) {
    c.report();
    // No two cases share a name, so a count of 1 means that each call made exactly one report in
    // each service.
    EXPECT_EQ(run.Named(services_test::ANALYTICS, c.name).size(), 1u) << c.name;
    EXPECT_EQ(run.Named(B, c.name).size(), 1u) << c.name;
  }
}

TEST(AnalyticsCatalogue, BeforeTheServiceIsReadyOnlyTheSecondServiceHearsButtons) {
  ServicesGame run;
  UnavailableAnalytics unavailable;
  testing_support::LogCapture log;
  // Only the first service's client is replaced; the second one keeps working, which lets the test
  // tell the two apart.
  run.Start([&](sdk::ServiceClients& clients) { clients.analytics = &unavailable; });
  run.game.Frames(2);
  ASSERT_FALSE(AnalyticsManager::Instance().isInited);
  EXPECT_TRUE(log.Contains("Could not resolve all analytics dependencies"));

  AnalyticsManager::Instance().OnButtonClick("level_back");
  // Unlike the button click, user properties and LogManager events are held back from both
  // services until analytics is ready.
  AnalyticsManager::Instance().SetUserProperty("filterByLevels", "easy");
  LogManager::FinishTutorial();
  std::vector<Report> clicks = run.Named(B, "button_click");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0]["parameters"]["fields"], "ui_name=level_back;");
  EXPECT_TRUE(run.Named(B, "filterByLevels").empty());
  EXPECT_TRUE(run.Named(B, "FinishTutorial").empty());
  EXPECT_EQ(unavailable.reports, 0);
  // Gives the ads time to start, so that the 0 below shows they were held back and not merely
  // late.
  run.game.Seconds(2);
  EXPECT_EQ(AdsManager::Instance().isInitialize, 0) << "no ads in a run whose analytics never became ready";
}

TEST(AnalyticsCatalogue, LeavingTheGameReportsWhyAndTheUserProperties) {
  ServicesGame run;
  StartedGame(run);
  pour_fixture::StartLevel(run.game, 1);
  PlayOut(run.game, 7);
  // Pausing is how the game learns that the player leaves. The reason reads AfterWin because the
  // level has just been won.
  run.game.world().SendApplicationPause(true);

  EXPECT_EQ(run.Named(services_test::ANALYTICS, "ReasonQuitGame:AfterWin").size(), 1u);
  std::vector<Report> filter = run.Named(services_test::ANALYTICS, "filterByLevels");
  ASSERT_EQ(filter.size(), 1u);
  // User properties and events are read back in the same way, and the type field tells them apart.
  EXPECT_EQ(filter[0]["type"], "user_property");
  EXPECT_EQ(filter[0]["parameters"]["value"], "easy");
  ASSERT_EQ(run.Named(B, "latest_finished_level").size(), 1u);
  // The same id that start_level and finish_level report as uid for this level.
  EXPECT_EQ(run.Named(B, "latest_finished_level")[0]["parameters"]["value"], "10001");
}

TEST(AnalyticsCatalogue, AnAnalyticsFolderThatCannotBeWrittenDropsReportsQuietly) {
  ServicesGame run;
  // Must be in place before Start: a plain file with the folder's name keeps the folder from being
  // created.
  testing_support::WriteFile(run.data() / "analytics", "a file where the folder should be");
  testing_support::LogCapture log;
  // StartedGame would fail here, since it waits for a readiness that never comes in this run.
  run.Start();
  pour_fixture::StartLevel(run.game, 1);
  PlayOut(run.game, 7);
  EXPECT_FALSE(AnalyticsManager::Instance().isInited);
  int dropping = 0;
  for (const std::string& line : log.lines()) dropping += line.find("reports are dropped") != std::string::npos;
  // The level's counters reach both services even before they are ready.
  EXPECT_EQ(dropping, 2) << "one line per file when dropping starts, not one a report";
  // A star value other than -1 shows that the pour was scored and recorded although no report
  // could be written.
  EXPECT_NE(pour_fixture::Record(1)->star, -1) << "the game went on";
}

}  // namespace
