// The game as a player starts it: from any folder, with mistakes on the
// command line, on a machine without a sound card, with a damaged data folder.
#include <gtest/gtest.h>

#include <regex>

#include "GameRun.h"
#include "testing/TestSupport.h"

namespace {

using testing_support::GameRun;
using testing_support::Lines;
using testing_support::ReadFile;

class StartUpTest : public ::testing::Test {
 protected:
  // Sound goes to OpenAL's silent device unless a test says otherwise.
  GameRun Run(std::vector<std::string> arguments,
              const testing_support::Environment& environment = {{"ALSOFT_DRIVERS", "null"}}) {
    arguments.insert(arguments.begin(), {"--headless", "--data-dir", data.path().string()});
    return testing_support::RunGame(arguments, folder.path(), environment);
  }
  std::string DebugLog() const {
    return std::filesystem::exists(data / "brimble.log") ? ReadFile(data / "brimble.log") : std::string();
  }

  testing_support::TempDir folder;  // the working folder, far from the game's
  testing_support::TempDir data;
};

std::size_t Count(const std::string& text, const std::string& fragment) {
  std::size_t count = 0;
  for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
  return count;
}

TEST_F(StartUpTest, StartsFromAnyFolderWithItsOwnResources) {
  GameRun run = Run({"--frames", "150", "--screenshot", "x.png"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(std::filesystem::exists(folder / "x.png"));
  const std::string log = DebugLog();
  EXPECT_NE(log.find("Scene 'Game' loaded"), std::string::npos) << log;
  EXPECT_EQ(log.find("Template \"Scenes/Game\": not found"), std::string::npos) << log;
  EXPECT_EQ(Count(log, "Data folder: " + data.path().string() + "\n"), 1u) << log;
}

// Without --data-dir the game keeps its files in the desktop's data folder,
// and names them there with a single separator.
TEST_F(StartUpTest, TheDefaultDataFolderNamesItsFilesCleanly) {
  const testing_support::Environment home{
      {"ALSOFT_DRIVERS", "null"}, {"HOME", data.path().string()}, {"XDG_DATA_HOME", (data / "share").string()}};
  GameRun run = testing_support::RunGame({"--headless", "--frames", "200"}, folder.path(), home);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::filesystem::path log = data / "share" / "Brimble" / "brimble.log";
  ASSERT_TRUE(std::filesystem::exists(log));
  const std::string text = ReadFile(log);
  EXPECT_NE(text.find("Data folder: " + (data / "share" / "Brimble").string() + "\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("//"), std::string::npos) << text;
}

TEST_F(StartUpTest, WithoutItsResourcesItStopsWithOneError) {
  for (const std::string& assets : {std::string("/nonexistent"), folder.path().string()}) {
    GameRun run = Run({"--frames", "5", "--assets", assets});
    EXPECT_EQ(run.exitCode, 1) << assets;
    ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find("No resource folder holds the game scene \"Scenes/Game\""), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(assets), std::string::npos) << run.err;
  }
}

TEST_F(StartUpTest, CommandLineMistakesStopBeforeTheGameStarts) {
  struct Mistake {
    std::vector<std::string> arguments;
    std::string said;
    bool listsTheFlags;
  };
  const Mistake mistakes[] = {
      {{"--bogus"}, "--bogus", true},
      {{"--headles"}, "--headles", true},
      {{"--frames", "5", "stray"}, "stray", true},
      {{"--frames", "-1"}, "--frames: expected a number of frames", false},
      {{"--level", "abc"}, "--level: expected CATEGORY:LEVEL", false},
      {{"--level", "1:0"}, "--level: expected CATEGORY:LEVEL", false},
      {{"--level", "99:99"}, "--level 99:99: there is no category 99", false},
      {{"--level", "2147483647:2147483647"}, "there is no category 2147483647", false},
      {{"--level", "1:2147483647"}, "category 1 has levels 1 to", false},
      {{"--level", "1:2147483648"}, "--level: expected CATEGORY:LEVEL", false},
  };
  for (const Mistake& mistake : mistakes) {
    SCOPED_TRACE(mistake.said);
    GameRun run = Run(mistake.arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(mistake.said), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("--level C:L") != std::string::npos, mistake.listsTheFlags) << run.err;
    if (!mistake.listsTheFlags) {
      EXPECT_LE(Lines(run.err).size(), 2u) << "a short message: " << run.err;
    }
    EXPECT_EQ(DebugLog().find("Scene 'Game' loaded"), std::string::npos);
  }
}

// A language the game does not know is no reason to stop: the system's
// language plays, and the terminal says so once.
TEST_F(StartUpTest, AnUnknownLanguageWarnsOnceAndPlaysInTheSystemLanguage) {
  GameRun run = Run({"--frames", "30", "--lang", "Klingon"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Lines(run.err),
            (std::vector<std::string>{"[warning] Unknown language \"Klingon\", keeping the system language"}));
}

TEST_F(StartUpTest, TheLastLevelOfACategoryStartsAndTheNextIsRefused) {
  const GameRun probe = Run({"--level", "1:10000"});
  std::smatch found;
  ASSERT_TRUE(std::regex_search(probe.err, found, std::regex("category 1 has levels 1 to ([0-9]+)"))) << probe.err;
  const std::string last = found[1];
  GameRun run = Run({"--frames", "3", "--level", "1:" + last});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(DebugLog().find("Brimble Init => currentCategory: 1 -- currentLevel: " + last + "\n"), std::string::npos);
  EXPECT_EQ(Run({"--level", "1:" + std::to_string(std::stoi(last) + 1)}).exitCode, 2);
}

TEST_F(StartUpTest, HelpListsEveryFlag) {
  GameRun run = Run({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  for (const char* flag : {"--data-dir", "--assets", "--lang", "--window", "--headless", "--frames", "--script",
                           "--screenshot", "--level", "--print-tree", "--verbose"}) {
    EXPECT_NE(run.out.find(flag), std::string::npos) << flag;
  }
}

TEST_F(StartUpTest, WithoutASoundCardTheTerminalGetsOneWarningAndTheLogTheRest) {
  // ALSA and a card that no machine has, as on a machine without sound.
  const testing_support::Environment noCard{
      {"ALSOFT_DRIVERS", "alsa"}, {"ALSOFT_CONF", "/nonexistent/alsoft.conf"}, {"ALSA_CARD", "NoSuchCard"}};
  // Long enough for the controller's start sequence to log its progress.
  GameRun run = Run({"--frames", "360"}, noCard);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(Lines(run.err), (std::vector<std::string>{"[warning] Audio: no OpenAL device opens; sounds are silent"}));
  const std::string log = DebugLog();
  EXPECT_NE(log.find("ALSA: "), std::string::npos) << log;
  EXPECT_NE(log.find("START DelayShowDailyReward"), std::string::npos) << log;
  EXPECT_NE(ReadFile(data / "openal.log").find("(EE)"), std::string::npos);

  GameRun verbose = Run({"--frames", "150", "--verbose"}, noCard);
  EXPECT_NE(verbose.err.find("Scene 'Game' loaded"), std::string::npos) << verbose.err;
  EXPECT_NE(verbose.err.find("ALSA lib"), std::string::npos) << "the libraries as they are: " << verbose.err;
}

// A number past a double's range or nesting a hundred thousand deep in any
// file of the data folder is refused with a line in the log; the game plays.
TEST_F(StartUpTest, HostileSettingsFilesAreRefusedAndTheGamePlays) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  for (const char* file : {"services.json", "remote_config.json", "notifications.json", "prefs.json"}) {
    for (const std::string& content : {std::string(R"({"a": 1e400})"), deep}) {
      SCOPED_TRACE(std::string(file) + (content == deep ? " nested" : " 1e400"));
      std::filesystem::remove_all(data.path());
      std::filesystem::create_directories(data.path());
      testing_support::WriteFile(data / file, content);
      GameRun run = Run({"--frames", "200"});
      EXPECT_EQ(run.exitCode, 0) << run.err.substr(0, 400);
      EXPECT_NE(DebugLog().find("Scene 'Game' loaded"), std::string::npos);
    }
  }
}

// A notification due beyond what the clock can hold (either way) is dropped
// with a line in the log; one the clock can hold is kept.
TEST_F(StartUpTest, NotificationsDueBeyondTheClockAreDroppedAndTheGamePlays) {
  auto Entry = [](const std::string& text, const std::string& fireTime) {
    return R"({"channel": "Default", "title": "Brimble", "text": ")" + text + R"(", "fireTime": )" + fireTime + "}";
  };
  // 9223372036 seconds is the last the clock holds.
  testing_support::WriteFile(data / "notifications.json", R"({"scheduled": [)" + Entry("last", "9223372036") + "," +
                                                              Entry("too late", "9223372037") + "," +
                                                              Entry("far too late", "9000000000000000000") + "," +
                                                              Entry("unsigned", "18446744073709551615") + "," +
                                                              Entry("too early", "-9000000000000000000") + "]}");
  GameRun run = Run({"--frames", "200"});
  ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 400);
  const std::string log = DebugLog();
  EXPECT_NE(log.find("Scene 'Game' loaded"), std::string::npos);
  int dropped = 0;
  for (std::size_t at = log.find("dropped an entry that is not a notification"); at != std::string::npos;
       at = log.find("dropped an entry that is not a notification", at + 1)) {
    ++dropped;
  }
  EXPECT_EQ(dropped, 4) << log;
}

// The allowance of ad gifts lives from the loading scene on and keeps its
// day in the preferences.
TEST_F(StartUpTest, AStartStoresTheDayOfTheAdGiftAllowance) {
  GameRun run = Run({"--frames", "600"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string prefs = ReadFile(data / "prefs.json");
  EXPECT_NE(prefs.find("\"countAds\": 5"), std::string::npos) << prefs;
  EXPECT_NE(prefs.find("\"lastimeWatch\""), std::string::npos) << prefs;
}

// A bundle import killed while it extracted leaves a temporary folder; the
// next start removes it and keeps the finished bundles.
TEST_F(StartUpTest, AStartRemovesWhatAKilledBundleImportLeft) {
  const std::filesystem::path cache = data / "AssetBundles";
  const std::filesystem::path partial = cache / "0123456789abcdef0123456789abcdef.partial-Xy12Zw";
  const std::filesystem::path finished = cache / "fedcba9876543210fedcba9876543210";
  std::filesystem::create_directories(partial / "Categories");
  testing_support::WriteFile(partial / "Categories/Cat0001.tsv", "half written");
  std::filesystem::create_directories(finished);
  testing_support::WriteFile(finished / "manifest.json", "{}");
  GameRun run = Run({"--frames", "120"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_FALSE(std::filesystem::exists(partial));
  EXPECT_TRUE(std::filesystem::exists(finished / "manifest.json")) << "a finished bundle stays";
  EXPECT_NE(DebugLog().find("Removed 1 unfinished asset bundle import(s)"), std::string::npos);
}

TEST_F(StartUpTest, ADamagedPreferencesFileIsNamedInTheDebugLog) {
  testing_support::WriteFile(data / "prefs.json", "{ damaged");
  GameRun run = Run({"--frames", "5"});
  EXPECT_EQ(run.exitCode, 0);
  const std::string kept = "kept it as " + (data / "prefs.json.bad").string();
  EXPECT_NE(run.err.find(kept), std::string::npos) << run.err;
  const std::vector<std::string> log = Lines(DebugLog());
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log[0].find(kept), std::string::npos) << "the first line of the run: " << log[0];
}

}  // namespace
