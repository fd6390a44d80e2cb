// The game's analytics reports reaching a collector once each, whatever
// happens to the game while a batch is on its way: a quit, a kill.
#include <gtest/gtest.h>

#include <csignal>
#include <regex>
#include <set>
#include <thread>

#include "GameRun.h"
#include "testing/LocalCollector.h"
#include "testing/TestSupport.h"

namespace {

using testing_support::GameProcess;
using testing_support::GameRun;
using testing_support::LocalCollector;
using testing_support::ReadFile;

constexpr std::chrono::seconds LONG_ENOUGH{60};
const char* const OUTBOXES[] = {"analytics/analytics.jsonl", "analytics/second_analytics.jsonl"};

class AnalyticsDeliveryTest : public ::testing::Test {
 protected:
  // A run far longer than any test waits: it ends when the test says.
  std::unique_ptr<GameProcess> StartGame() {
    return std::make_unique<GameProcess>(Arguments({"--frames", "100000000"}), folder.path(), SILENT);
  }
  GameRun RunGame(const char* frames) {
    return testing_support::RunGame(Arguments({"--frames", frames}), folder.path(), SILENT);
  }
  std::string Outboxes() const {
    std::string text;
    for (const char* outbox : OUTBOXES) {
      if (std::filesystem::exists(data / outbox)) text += ReadFile(data / outbox);
    }
    return text;
  }
  // Real time until `done` holds; false when LONG_ENOUGH passes first.
  static bool Until(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + LONG_ENOUGH;
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  bool LogSays(const std::string& fragment) const {
    return std::filesystem::exists(data / "brimble.log") &&
           ReadFile(data / "brimble.log").find(fragment) != std::string::npos;
  }
  // In the gameplay scene with a batch on its way that the collector holds.
  void PlayWithABatchHeld() {
    collector.HoldAnswers(true);
    game = StartGame();
    ASSERT_TRUE(Until([this] { return LogSays("Scene 'Game' loaded"); }));
    ASSERT_TRUE(collector.WaitForBatches(1, LONG_ENOUGH));
  }

  const testing_support::Environment SILENT{{"ALSOFT_DRIVERS", "null"}};
  testing_support::TempDir folder;
  testing_support::TempDir data;
  LocalCollector collector;
  std::unique_ptr<GameProcess> game;

 private:
  std::vector<std::string> Arguments(std::vector<std::string> more) const {
    more.insert(more.begin(), {"--headless", "--data-dir", data.path().string(), "--collector-url", collector.Url()});
    return more;
  }
};

// The collector takes a batch and answers as the player closes the game:
// the game reads the answer before it goes, and the next start sends the
// collector nothing it already has.
TEST_F(AnalyticsDeliveryTest, ABatchTakenAsTheGameQuitsIsNotSentAgain) {
  PlayWithABatchHeld();
  game->Signal(SIGTERM);
  // The quit's own reports are written once the game has begun to quit.
  ASSERT_TRUE(Until([this] { return Outboxes().find("ReasonQuitGame") != std::string::npos; }));
  collector.HoldAnswers(false);
  const GameRun quit = game->Wait(LONG_ENOUGH);
  ASSERT_EQ(quit.exitCode, 0) << quit.err;
  const std::vector<std::string> taken = collector.Received();
  ASSERT_FALSE(taken.empty());
  for (const std::string& line : taken) {
    EXPECT_EQ(Outboxes().find(line), std::string::npos) << "taken but still waiting: " << line;
  }

  const GameRun next = RunGame("300");
  ASSERT_EQ(next.exitCode, 0) << next.err;
  EXPECT_EQ(collector.repeats(), 0u);
  EXPECT_GT(collector.Received().size(), taken.size()) << "the next start reports too";
}

// Killed while the collector took a batch, the game sends that batch again
// at its next start with the same report ids: the collector keeps each
// report once.
TEST_F(AnalyticsDeliveryTest, ABatchSentAgainAfterAKillKeepsItsReportIds) {
  PlayWithABatchHeld();
  game->Signal(SIGKILL);
  game->Wait(LONG_ENOUGH);
  collector.HoldAnswers(false);
  const std::vector<std::string> taken = collector.Received();
  ASSERT_FALSE(taken.empty());

  const GameRun next = RunGame("300");
  ASSERT_EQ(next.exitCode, 0) << next.err;
  const std::vector<std::string> received = collector.Received();
  const std::vector<std::string> again(received.begin() + static_cast<std::ptrdiff_t>(taken.size()), received.end());
  for (const std::string& line : taken) {
    EXPECT_EQ(std::count(again.begin(), again.end(), line), 1) << "sent again as it was: " << line;
  }
  EXPECT_EQ(collector.repeats(), taken.size());

  const std::regex id("[0-9a-f]{32}");
  std::set<std::string> ids;
  for (const std::string& line : collector.Kept()) {
    const std::string lineId = LocalCollector::IdOf(line);
    EXPECT_TRUE(std::regex_match(lineId, id)) << line;
    EXPECT_TRUE(ids.insert(lineId).second) << "kept twice: " << line;
  }
  EXPECT_EQ(ids.size(), received.size() - taken.size()) << "each report kept once";
}

// A collector that never answers holds the quit only briefly, and the batch
// it held waits in the outbox for the next start.
TEST_F(AnalyticsDeliveryTest, ACollectorThatHangsDoesNotHoldTheQuit) {
  PlayWithABatchHeld();
  game->Signal(SIGTERM);
  // Far below the post's own time-out, which a quit that waited for it would reach.
  const GameRun quit = game->Wait(std::chrono::seconds(10));
  ASSERT_FALSE(quit.stoppedByWatchdog);
  EXPECT_EQ(quit.exitCode, 0) << quit.err;
  for (const std::string& line : collector.Received()) {
    EXPECT_NE(Outboxes().find(line), std::string::npos) << "lost: " << line;
  }
  EXPECT_TRUE(LogSays("when the game quit; they go out again"));
}

}  // namespace
