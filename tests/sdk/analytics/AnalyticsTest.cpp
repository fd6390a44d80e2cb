/*
 * Drives the two file-backed analytics services and reads back the JSON lines they write below the
 * data folder. Some tests pass an empty collector address and look only at the file: the shape of
 * its lines, and how it is cut once it passes its bound. Others post to a local HTTP server, step
 * frames until it has seen a batch, and compare the batch with the file. The file is the shared
 * state: reports are appended there first, and leave it once a collector took them or when the
 * bound forces out the oldest.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "../ServiceTesting.h"
#include "engine/io/JsonLibrary.h"
#include "engine/io/WebRequest.h"
#include "sdk/desktop/analytics/FileAnalytics.h"
#include "sdk/desktop/analytics/FileSecondAnalytics.h"
#include "testing/LocalCollector.h"

namespace {

using sdk::AnalyticsParameter;
using sdk::AnalyticsRecorder;
using sdk::FileAnalytics;
using sdk::FileSecondAnalytics;
using testing_support::ReadFile;

// A final newline adds no empty element, so the size of the result is the number of reports. Empty
// text gives an empty vector, so check the size before using front() or back().
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Type, name and parameters of a line, in the order written.
std::string Shape(const std::string& line) {
  // Plain nlohmann::json sorts its keys, which would hide a change in parameter order;
  // ordered_json keeps them as written. A missing type or name makes get throw, while missing
  // parameters show up as "null" in the result.
  auto json = nlohmann::ordered_json::parse(line);
  return json["type"].get<std::string>() + " " + json["name"].get<std::string>() + " " + json["parameters"].dump();
}

class AnalyticsTest : public service_test::ServiceTest {};

TEST_F(AnalyticsTest, EveryReportIsALineOfItsServiceWithParametersInOrder) {
  FileAnalytics analytics(world, data.path(), "");
  FileSecondAnalytics second(world, data.path(), "");
  // Text, integer and floating-point values must each keep their JSON type: "13" stays quoted in
  // the line, while 2 and 12.5 do not.
  const AnalyticsParameter levelEnd[] = {{"level_id", std::string("13")},
                                         {"ingame_action_count", std::int64_t{2}},
                                         {"ingame_duration", 12.5},
                                         {"result", std::string("quit after a long try")}};
  analytics.LogEvent("level_end", levelEnd);
  analytics.LogEvent("SessionStart");
  analytics.SetUserProperty("test_segment", "group b");
  // The fields text is not split at its "=" or ";": it arrives whole as one parameter named
  // "fields".
  second.LogCustomEvent("button_click", "ui_name=result next;");
  second.LogProgressionEvent(sdk::ProgressionStatus::Started, "Main", "13");
  second.LogAdEvent(sdk::AdEventType::Reward, "ingame", "video unit", "house");
  second.SetCustomUserAttribute("rv_watched", "3");

  struct Case {
    std::filesystem::path file;
    const char* service;
    // In the order of the calls above, as lines are compared by index.
    std::vector<std::string> shapes;
  };
  const Case cases[] = {
      {data / "analytics/analytics.jsonl",
       "analytics",
       {R"(event level_end {"level_id":"13","ingame_action_count":2,"ingame_duration":12.5,"result":"quit after a long try"})",
        R"(event SessionStart {})", R"(user_property test_segment {"value":"group b"})"}},
      {data / "analytics/second_analytics.jsonl",
       "second_analytics",
       {R"(event button_click {"fields":"ui_name=result next;"})",
        R"(progression started {"environment":"Main","level":"13"})",
        R"(ad reward {"placement":"ingame","ad_unit":"video unit","network":"house"})",
        R"(user_property rv_watched {"value":"3"})"}},
  };
  // regex_match must cover the whole string, so a time without its three millisecond digits or the
  // closing Z fails.
  const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
  const std::regex reportId("[0-9a-f]{32}");
  // Shared by both files, so an id used once by each service also counts as a duplicate.
  std::set<std::string> ids;
  for (const Case& c : cases) {
    ASSERT_EQ(analytics.file().parent_path(), c.file.parent_path());
    std::vector<std::string> lines = LinesOf(ReadFile(c.file));
    // Stops the test on a mismatch, because the loop below indexes shapes by the line number.
    ASSERT_EQ(lines.size(), c.shapes.size()) << c.file;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(Shape(lines[i]), c.shapes[i]) << c.file;
      auto json = nlohmann::json::parse(lines[i]);
      EXPECT_EQ(json["service"], c.service);
      EXPECT_TRUE(std::regex_match(json["time"].get<std::string>(), utc)) << lines[i];
      // A missing id becomes "" and fails the pattern below with the line printed, where get on a
      // missing member would throw.
      const std::string id = json.value("report_id", "");
      EXPECT_TRUE(std::regex_match(id, reportId)) << lines[i];
      EXPECT_TRUE(ids.insert(id).second) << "an id of its own: " << lines[i];
    }
  }
}

TEST_F(AnalyticsTest, AFolderThatCannotBeWrittenDropsReportsWithOneLogLine) {
  // A data folder below a plain file cannot be made, whoever runs the test.
  testing_support::WriteFile(data / "blocker", "");
  FileAnalytics analytics(world, data / "blocker" / "data", "");
  std::optional<sdk::DependencyStatus> status;
  // Captures from here on, so the count below covers the two reports and the dependency check.
  testing_support::LogCapture log;
  analytics.LogEvent("SessionStart");
  analytics.SetUserProperty("game_count", "4");
  analytics.CheckDependencies([&](sdk::DependencyStatus checked) { status = checked; });
  Frame();
  EXPECT_EQ(status, sdk::DependencyStatus::Unavailable);
  // Two reports were lost but one line is logged: the message comes once, not for each report.
  EXPECT_EQ(
      std::count_if(log.lines().begin(), log.lines().end(),
                    [](const std::string& line) { return line.find("reports are dropped") != std::string::npos; }),
      1);

  FileAnalytics working(world, data.path(), "");
  working.CheckDependencies([&](sdk::DependencyStatus checked) { status = checked; });
  // status still holds the first service's answer here, which shows that the callback did not run
  // inside CheckDependencies.
  EXPECT_EQ(status, sdk::DependencyStatus::Unavailable) << "the answer comes in a later frame";
  Frame();
  EXPECT_EQ(status, sdk::DependencyStatus::Available);
}

// Without a collector nothing ever takes the lines away: the file keeps the
// newest, when the service starts and as reports come in.
TEST_F(AnalyticsTest, WithoutACollectorTheFileKeepsOnlyTheNewestReports) {
  // A row expects stored + reported - dropped lines to be left in the file.
  struct Case {
    std::size_t stored;  // lines from earlier runs
    std::size_t reported;
    std::size_t dropped;
  };
  // The file may hold exactly bound lines. One more cuts it to kept, not back to bound, so bound -
  // kept further reports fit before the next cut.
  const std::size_t bound = AnalyticsRecorder::MAX_UNSENT_LINES, kept = AnalyticsRecorder::KEPT_AFTER_DROPPING;
  // The first row ends at exactly bound lines and loses none. The second reaches bound + 1 with
  // its one report and is cut to kept. The third is already too long when the service starts, and
  // is cut without any report.
  const Case cases[] = {
      {bound - 1, 1, 0},
      {bound, 1, bound + 1 - kept},
      {bound + 2'000, 0, bound + 2'000 - kept},
  };
  for (const Case& c : cases) {
    testing_support::TempDir folder;
    std::string earlier;
    // The number in each name shows which lines survived a cut.
    for (std::size_t i = 0; i < c.stored; ++i) earlier += R"({"name":"earlier )" + std::to_string(i) + "\"}\n";
    testing_support::WriteFile(folder / "analytics/analytics.jsonl", earlier);
    // Made before the service, as the last row is cut, and logged, while the service is being
    // constructed.
    testing_support::LogCapture log;
    FileAnalytics analytics(world, folder.path(), "");
    for (std::size_t i = 0; i < c.reported; ++i) analytics.LogEvent("newest");

    const std::vector<std::string> lines = LinesOf(ReadFile(folder / "analytics/analytics.jsonl"));
    ASSERT_EQ(lines.size(), c.stored + c.reported - c.dropped) << c.stored;
    EXPECT_EQ(lines.front(), R"({"name":"earlier )" + std::to_string(c.dropped) + "\"}") << "the oldest go first";
    if (c.reported > 0) {
      EXPECT_EQ(Shape(lines.back()), "event newest {}");
    }
    const auto said = std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& line) {
      return line.find(std::to_string(c.dropped) + " oldest reports dropped") != std::string::npos;
    });
    EXPECT_EQ(said, c.dropped > 0 ? 1 : 0) << c.stored;
  }
}

// A collector that takes nothing for long does not let the outbox grow: it
// keeps the newest reports, and the batch on its way if there is one.
TEST_F(AnalyticsTest, WithACollectorThatTakesNothingTheOutboxKeepsTheNewestReports) {
  const std::size_t bound = AnalyticsRecorder::MAX_UNSENT_LINES, kept = AnalyticsRecorder::KEPT_AFTER_DROPPING;
  // When the collector is down, the first batch has failed and its line may be dropped like the
  // others. When it is holding, that batch is still under way and its line must stay until the
  // answer comes.
  for (const bool holding : {false, true}) {
    SCOPED_TRACE(holding ? "a collector holding a batch" : "a collector that is down");
    testing_support::TempDir folder;
    testing_support::LocalCollector collector;
    collector.HoldAnswers(holding);
    // Nothing listens on port 1 of this machine.
    FileAnalytics analytics(world, folder.path(), holding ? collector.Url() : "http://127.0.0.1:1/collect");
    // Reported on its own and waited for, so that a held batch contains this line and none of the
    // newer ones.
    analytics.LogEvent("oldest");
    ASSERT_TRUE(
        FramesUntil([&] { return holding ? collector.batches() == 1 : engine::WebRequest::InFlightCount() == 0; }));
    testing_support::LogCapture log;
    // With "oldest" this makes bound + 1 lines, so the last report alone passes the bound and
    // there is exactly one cut.
    for (std::size_t i = 0; i < bound; ++i) analytics.LogEvent("newer " + std::to_string(i));

    const std::vector<std::string> lines = LinesOf(ReadFile(analytics.file()));
    ASSERT_EQ(lines.size(), kept);
    EXPECT_EQ(Shape(lines.back()), "event newer " + std::to_string(bound - 1) + " {}");
    // When down, "oldest" and newer 0 to dropped - 2 go, so newer dropped - 1 comes first. When
    // holding, "oldest" stays and newer 0 to dropped - 1 go in its place, so newer dropped comes
    // second.
    const std::size_t dropped = bound + 1 - kept;
    EXPECT_EQ(Shape(lines.front()), holding ? "event oldest {}" : "event newer " + std::to_string(dropped - 1) + " {}");
    if (holding) {
      EXPECT_EQ(Shape(lines[1]), "event newer " + std::to_string(dropped) + " {}");
    }
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [&](const std::string& line) {
                              return line.find(std::to_string(dropped) + " oldest reports dropped") !=
                                     std::string::npos;
                            }),
              1);
    // The rest releases the held batch, which the collector that is down does not have.
    if (!holding) continue;
    collector.HoldAnswers(false);
    // The held batch must still be matched to its own line after the cut: once it is answered,
    // "oldest" leaves the front of the file.
    ASSERT_TRUE(FramesUntil([&] { return Shape(LinesOf(ReadFile(analytics.file())).front()) != "event oldest {}"; }));
    EXPECT_EQ(Shape(collector.Received().front()), "event oldest {}");
  }
}

// A collector that takes batches while `accept` is set and remembers what the
// events file held when each batch arrived.
struct Collector {
  // Set this before the first report, since the request handler reads it without taking the mutex.
  std::filesystem::path eventsFile;
  // Atomic because the test changes it while the handler may be reading it on a server thread.
  std::atomic<bool> accept{false};
  // Guards batches and fileWhenReceived, which the handler fills while the test runs.
  std::mutex mutex;
  std::vector<std::string> batches;
  std::vector<std::string> fileWhenReceived;
  // Raised last in the handler, so a test that sees the new count also finds the batch stored. The
  // response itself may not have reached the service yet, which is why tests step further frames
  // or watch the file afterwards.
  std::atomic<int> answered{0};

  // Declared last, so it is constructed after the members its handler uses and destroyed before
  // them.
  testing_support::LocalHttpServer server{[this](httplib::Server& http) {
    http.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex);
        batches.push_back(req.get_header_value("Content-Type") + "\n" + req.body);
        // Read before the answer is given, so it shows whether the service emptied the file too
        // early.
        fileWhenReceived.push_back(ReadFile(eventsFile));
      }
      res.status = accept ? 204 : 500;
      ++answered;
    });
  }};
};

TEST_F(AnalyticsTest, BatchesLeaveTheFileOnlyOnceTheCollectorTookThem) {
  Collector collector;
  collector.eventsFile = data / "analytics/analytics.jsonl";
  auto analytics = std::make_unique<FileAnalytics>(world, data.path(), collector.server.Url("/collect"));
  analytics->LogEvent("first");
  analytics->LogEvent("second");
  ASSERT_TRUE(FramesUntil([&] { return collector.answered == 1; }));
  // Gives the service time to see the refusal, so that a wrong removal of the lines would show in
  // the file.
  Frames(2);
  const std::string keptLines = ReadFile(collector.eventsFile);
  EXPECT_EQ(LinesOf(keptLines).size(), 2u) << "a refused batch stays in the file";

  Advance(AnalyticsRecorder::RETRY_SECONDS);
  ASSERT_TRUE(FramesUntil([&] { return collector.answered == 2; }));
  // Lets the service take in the second refusal before the clock moves, as the longer wait starts
  // from there.
  Frame();
  // The first refusal waits RETRY_SECONDS, the second 2 * RETRY_SECONDS. One second short of that,
  // no request may be under way.
  Advance(2 * AnalyticsRecorder::RETRY_SECONDS - 1);
  Frame();
  EXPECT_EQ(engine::WebRequest::InFlightCount(), 0u) << "a second refusal waits twice as long";

  // Set before the last second passes, so the third batch is the first one to be accepted.
  collector.accept = true;
  Advance(1);
  ASSERT_TRUE(FramesUntil([&] { return ReadFile(collector.eventsFile).empty(); }));
  std::lock_guard lock(collector.mutex);
  ASSERT_EQ(collector.batches.size(), 3u);
  // The batch is the content type plus the file's text byte for byte, so refused lines are sent
  // again unchanged.
  EXPECT_EQ(collector.batches[2], "application/x-ndjson\n" + keptLines);
  EXPECT_EQ(collector.fileWhenReceived[2], keptLines) << "emptied before the collector answered";
}

TEST_F(AnalyticsTest, LinesUnsentAtExitGoOutInTheNextRun) {
  Collector collector;
  collector.eventsFile = data / "analytics/second_analytics.jsonl";
  {
    FileSecondAnalytics lastRun(world, data.path(), collector.server.Url("/collect"));
    lastRun.LogCustomEvent("button_click", "ui_name=mainmenu_sound;");
    // The batch is refused with a 500, so the line is still in the file when this run ends.
    ASSERT_TRUE(FramesUntil([&] { return collector.answered == 1; }));
  }
  const std::string keptLines = ReadFile(collector.eventsFile);
  ASSERT_EQ(LinesOf(keptLines).size(), 1u);

  collector.accept = true;
  FileSecondAnalytics nextRun(world, data.path(), collector.server.Url("/collect"));
  // The count rises before the service has its answer, so the empty file is awaited as well. The
  // new run reports nothing itself: what it sends comes from the file.
  ASSERT_TRUE(FramesUntil([&] { return collector.answered == 2 && ReadFile(collector.eventsFile).empty(); }));
  std::lock_guard lock(collector.mutex);
  EXPECT_EQ(collector.batches[1], "application/x-ndjson\n" + keptLines);
}

}  // namespace
