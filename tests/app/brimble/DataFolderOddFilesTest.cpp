// The game with things in its data folder that are not what their names
// promise: a FIFO or a folder where it writes a file, a file where it keeps a
// folder, a log left over from many runs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "GameRun.h"
#include "engine/base/Log.h"
#include "testing/TestSupport.h"

namespace {

using testing_support::GameRun;
using testing_support::Lines;
using testing_support::ReadFile;

// A game that cannot finish for a FIFO in its way is stopped long before this.
constexpr std::chrono::seconds HUNG = std::chrono::seconds(60);

// Plays the first level once and quits, which writes every file of the data
// folder: the record, the preferences, the notifications, the analytics.
GameRun PlayOneLevel(const std::filesystem::path& data, const std::filesystem::path& folder) {
  testing_support::WriteFile(folder / "play.txt", "wait 1\nhold 1.5\nwait 5\nquit\n");
  return testing_support::RunGame(
      {"--headless", "--data-dir", data.string(), "--level", "0:1", "--script", (folder / "play.txt").string()}, folder,
      {{"ALSOFT_DRIVERS", "null"}}, HUNG);
}

std::vector<std::string> LinesNaming(const std::string& text, const std::string& fragment) {
  std::vector<std::string> found;
  for (const std::string& line : Lines(text)) {
    if (line.find(fragment) != std::string::npos) found.push_back(line);
  }
  return found;
}

std::string DebugLogIn(const std::filesystem::path& data) {
  return std::filesystem::exists(data / "brimble.log") ? ReadFile(data / "brimble.log") : std::string();
}

void MakeFifo(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
}

void MakeFolder(const std::filesystem::path& path) { std::filesystem::create_directories(path); }

// What a run left at a temporary name: nothing, and the file it stood for
// written through it.
TEST(DataFolderOddFiles, AStaleTemporaryNameIsClearedAndTheFileWritten) {
  struct Case {
    const char* file;
    std::function<void(const std::filesystem::path&)> make;
  };
  const Case cases[] = {
      {"userData.dat", MakeFifo},
      {"userData.dat", MakeFolder},
      {"prefs.json", MakeFifo},
      {"notifications.json", MakeFifo},
  };
  for (const Case& c : cases) {
    testing_support::TempDir data, folder;
    const std::filesystem::path temp = data / (std::string(c.file) + ".tmp");
    c.make(temp);
    const GameRun run = PlayOneLevel(data.path(), folder.path());
    ASSERT_FALSE(run.stoppedByWatchdog) << c.file << " held the game";
    EXPECT_EQ(run.exitCode, 0) << c.file << run.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(data / c.file)) << c.file << " was not written";
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp))) << temp;
    EXPECT_EQ(LinesNaming(DebugLogIn(data.path()), temp.string()).size(), 1u) << DebugLogIn(data.path());
  }
}

// A FIFO at a name the game appends to is left alone, and the lines meant
// for it are given up with one line saying so.
TEST(DataFolderOddFiles, AFifoWhereLinesAreAppendedDoesNotHoldTheGame) {
  struct Case {
    const char* file;
    bool toTheTerminal;  // the debug log itself can only complain there
  };
  const Case cases[] = {
      {"brimble.log", true},
      {"analytics/analytics.jsonl", false},
      {"analytics/second_analytics.jsonl", false},
      {"openal.log", false},
  };
  for (const Case& c : cases) {
    testing_support::TempDir data, folder;
    MakeFifo(data / c.file);
    const GameRun run = PlayOneLevel(data.path(), folder.path());
    ASSERT_FALSE(run.stoppedByWatchdog) << c.file << " held the game";
    EXPECT_EQ(run.exitCode, 0) << c.file << run.err;
    const std::string said = c.toTheTerminal ? run.err : DebugLogIn(data.path());
    EXPECT_EQ(LinesNaming(said, (data / c.file).string()).size(), 1u) << c.file << "\n" << said;
    EXPECT_TRUE(std::filesystem::is_fifo(data / c.file)) << "not the game's to remove";
  }
}

TEST(DataFolderOddFiles, ALogPastItsBoundIsKeptAsThePreviousOne) {
  struct Case {
    std::uintmax_t bytes;
    bool rotated;
  };
  const Case cases[] = {{engine::MAX_LOG_FILE_BYTES, false}, {engine::MAX_LOG_FILE_BYTES + 1, true}};
  for (const Case& c : cases) {
    testing_support::TempDir data, folder;
    const std::string old = std::string(c.bytes - 1, 'o') + "\n";
    testing_support::WriteFile(data / "brimble.log", old);
    const GameRun run = testing_support::RunGame({"--headless", "--data-dir", data.path().string(), "--frames", "5"},
                                                 folder.path(), {{"ALSOFT_DRIVERS", "null"}}, HUNG);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string log = DebugLogIn(data.path());
    EXPECT_NE(log.find("Data folder: "), std::string::npos);
    EXPECT_EQ(log.starts_with(old), !c.rotated) << c.bytes;
    EXPECT_EQ(std::filesystem::exists(data / "brimble.log.1"), c.rotated) << c.bytes;
    if (c.rotated) {
      EXPECT_EQ(ReadFile(data / "brimble.log.1"), old);
    }
  }
}

TEST(DataFolderOddFiles, AFileWhereTheAnalyticsFolderBelongsDoesNotHoldTheSplash) {
  testing_support::TempDir data, folder;
  testing_support::WriteFile(data / "analytics", "a file where the folder should be");
  // Well before the splash would give up waiting for the services.
  const GameRun run = testing_support::RunGame({"--headless", "--data-dir", data.path().string(), "--frames", "150"},
                                               folder.path(), {{"ALSOFT_DRIVERS", "null"}}, HUNG);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::string log = DebugLogIn(data.path());
  EXPECT_NE(log.find("Scene 'Game' loaded"), std::string::npos) << log;
  EXPECT_EQ(LinesNaming(log, "Splash: ").size(), 1u) << log;
}

}  // namespace
