// The game as a player starts it: from any folder, with mistakes on the
// command line, on a machine without a sound card, with a damaged data folder.
#include <gtest/gtest.h>

#include <atomic>
#include <regex>

#include "GameRun.h"
#include "testing/LocalFileServer.h"
#include "testing/LocalHttpServer.h"
#include "testing/TestSupport.h"

namespace {

using testing_support::GameRun;
using testing_support::Lines;
using testing_support::ReadFile;

// GoogleTest builds a new fixture for each test, so tests do not share folders, while several runs
// within one test use the same data folder and see what earlier ones left there.
class StartUpTest : public ::testing::Test {
 protected:
  // Sound goes to OpenAL's silent device unless a test says otherwise.
  GameRun Run(std::vector<std::string> arguments,
              const testing_support::Environment& environment = {{"ALSOFT_DRIVERS", "null"}}) {
    // The common flags go in front, so a test's own arguments stay together at the end of the
    // command line. A given environment replaces the default one completely, including the silent
    // sound driver.
    arguments.insert(arguments.begin(), {"--headless", "--data-dir", data.path().string()});
    return testing_support::RunGame(arguments, folder.path(), environment);
  }
  std::string DebugLog() const {
    // A missing log reads as empty, which lets tests check that something was not logged even when
    // the game stopped before it opened a log.
    return std::filesystem::exists(data / "brimble.log") ? ReadFile(data / "brimble.log") : std::string();
  }

  testing_support::TempDir folder;  // the working folder, far from the game's
  testing_support::TempDir data;
};

std::size_t Count(const std::string& text, const std::string& fragment) {
  std::size_t count = 0;
  // The search resumes one character further on, so overlapping finds count too: "aa" occurs twice
  // in "aaa".
  for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
  return count;
}

TEST_F(StartUpTest, StartsFromAnyFolderWithItsOwnResources) {
  GameRun run = Run({"--frames", "150", "--screenshot", "x.png"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Error output has to be empty, so a single warning fails the test even with exit code 0.
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(std::filesystem::exists(folder / "x.png"));
  const std::string log = DebugLog();
  EXPECT_NE(log.find("Scene 'Game' loaded"), std::string::npos) << log;
  EXPECT_EQ(log.find("Template \"Scenes/Game\": not found"), std::string::npos) << log;
  // The line end is part of the fragment, so a longer path that starts with the data folder's does
  // not count.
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

// Where no data folder can be made the game plays on, keeps nothing and
// writes nothing into the folder it was started from.
TEST_F(StartUpTest, WithoutADataFolderItPlaysAndKeepsNothing) {
  testing_support::WriteFile(data / "home", "a file where the home folder would be");
  const testing_support::Environment nowhere{{"ALSOFT_DRIVERS", "null"},
                                             {"HOME", (data / "home").string()},
                                             {"XDG_DATA_HOME", (data / "home" / "share").string()}};
  GameRun run = testing_support::RunGame({"--headless", "--frames", "150", "--print-tree"}, folder.path(), nowhere);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Popup Main Menu/TapToStart"), std::string::npos) << run.out.substr(0, 400);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  std::smatch said;
  ASSERT_TRUE(std::regex_search(run.err, said,
                                std::regex("No data folder \\(.+\\): this run keeps nothing, its files go "
                                           "to (\\S+) and are removed when it ends\n")))
      << run.err;
  EXPECT_EQ(Count(run.err, "No data folder"), 1u) << run.err;
  EXPECT_FALSE(std::filesystem::exists(said[1].str())) << said[1];
}

TEST_F(StartUpTest, WithoutItsResourcesItStopsWithOneError) {
  // One path does not exist, the other is a real folder without the game scene; both must lead to
  // the same single error that names the path.
  for (const std::string& assets : {std::string("/nonexistent"), folder.path().string()}) {
    GameRun run = Run({"--frames", "5", "--assets", assets});
    EXPECT_EQ(run.exitCode, 1) << assets;
    ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find("No resource folder holds the game scene \"Scenes/Game\""), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(assets), std::string::npos) << run.err;
  }
}

// Mistakes on the command line end with exit code 2, unlike the 1 of missing resources. Unknown
// flags and stray words bring the list of flags, while a bad value for a known flag gets a short
// message.
TEST_F(StartUpTest, CommandLineMistakesStopBeforeTheGameStarts) {
  struct Mistake {
    std::vector<std::string> arguments;
    std::string said;
    bool listsTheFlags;
  };
  // 2147483647 is the largest 32-bit int, so it is read as a number and then refused because no
  // such category or level exists. 2147483648 is one more and is refused as malformed.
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
    // "--level C:L" stands for the list of flags. Comparing the two truth values checks both
    // directions: the list must appear where it is expected and be absent elsewhere.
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
  // The number of levels is not fixed in the test: a level far too high makes the game name the
  // last one in its error. If it says 1 to 40, then 1:40 has to start and 1:41 has to end with
  // code 2.
  const GameRun probe = Run({"--level", "1:10000"});
  std::smatch found;
  ASSERT_TRUE(std::regex_search(probe.err, found, std::regex("category 1 has levels 1 to ([0-9]+)"))) << probe.err;
  // Copied into a string of its own; the match refers to the text of probe.err, which has to stay
  // alive until here.
  const std::string last = found[1];
  GameRun run = Run({"--frames", "3", "--level", "1:" + last});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The line end after the number keeps level 4 from passing for level 40.
  EXPECT_NE(DebugLog().find("Brimble Init => currentCategory: 1 -- currentLevel: " + last + "\n"), std::string::npos);
  EXPECT_EQ(Run({"--level", "1:" + std::to_string(std::stoi(last) + 1)}).exitCode, 2);
}

TEST_F(StartUpTest, HelpListsEveryFlag) {
  // Help that was asked for is a success: it goes to standard output with exit code 0, not to the
  // error output as with a mistake.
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
  // The whole error output is compared, so a second line from the game or a sound library would
  // fail the test. The details are looked for in the two log files instead.
  EXPECT_EQ(Lines(run.err), (std::vector<std::string>{"[warning] Audio: no OpenAL device opens; sounds are silent"}));
  const std::string log = DebugLog();
  EXPECT_NE(log.find("ALSA: "), std::string::npos) << log;
  EXPECT_NE(log.find("START DelayShowDailyReward"), std::string::npos) << log;
  EXPECT_NE(ReadFile(data / "openal.log").find("(EE)"), std::string::npos);

  // With --verbose the same machine shows the game's log and the sound library's own messages on
  // the terminal.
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
      EXPECT_EQ(Count(DebugLog(), content == deep ? "nested deeper than" : "number overflow"), 1u)
          << DebugLog().substr(0, 2000);
    }
  }
}

// The same in an answer of each service: refused with one line per answer,
// and the game plays.
TEST_F(StartUpTest, HostileServerAnswersAreRefusedAndTheGamePlays) {
  struct Service {
    const char* path;
    const char* fine;  // what the other services answer meanwhile
    int unread;        // requests whose answer is not read: the catalogue's host is checked first
  };
  const Service services[] = {
      {"/handlers/GetData.ashx", R"({"serverTimeStamp": 1715000000})", 0},
      {"/config", "{}", 0},
      {"/catalog.json", "[]", 1},
  };
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  for (const Service& hostile : services) {
    for (const std::string& content : {std::string(R"({"a": 1e400})"), deep}) {
      SCOPED_TRACE(std::string(hostile.path) + (content == deep ? " nested" : " 1e400"));
      std::atomic<int> asked{0};
      testing_support::LocalHttpServer server([&](httplib::Server& http) {
        for (const Service& service : services) {
          http.Get(service.path, [&, service](const httplib::Request&, httplib::Response& response) {
            const bool answersHostile = std::string(service.path) == hostile.path;
            asked += answersHostile ? 1 : 0;
            response.set_content(answersHostile ? content : std::string(service.fine), "application/json");
          });
        }
      });
      std::filesystem::remove_all(data.path());
      std::filesystem::create_directories(data.path());
      GameRun run = Run({"--frames", "300", "--time-host", server.Url(), "--config-url", server.Url("/config"),
                         "--catalog-url", server.Url("/catalog.json")});
      EXPECT_EQ(run.exitCode, 0) << run.err.substr(0, 400);
      const std::string log = DebugLog();
      EXPECT_NE(log.find("Scene 'Game' loaded"), std::string::npos);
      EXPECT_GT(asked, hostile.unread);
      EXPECT_EQ(Count(log, content == deep ? "nested deeper than" : "number overflow"),
                static_cast<std::size_t>(asked - hostile.unread))
          << log.substr(0, 3000);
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

// A catalogue answer whose bundle address carries a terminal's control
// sequence, a line end that would forge a log line and a C1 control: the
// log and the terminal show them escaped, on the line that names the address.
TEST_F(StartUpTest, AHostileAnswerIsLoggedAsPrintableText) {
  const testing_support::LocalHttpServer catalogue([](httplib::Server& http) {
    http.Get("/catalog.json", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"([{"name":"levels","android":"http://127.0.0.1:1/\u001b[2J\n[error] forged\u0085.zip",)"
                      R"("android_128":"0123456789abcdef0123456789abcdef","android_size":"1000"}])",
                      "application/json");
    });
    http.Get("/handlers/GetData.ashx", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"serverTimeStamp": 1715000000})", "application/json");
    });
  });
  GameRun run = Run({"--frames", "600", "--time-host", catalogue.Url(), "--catalog-url", catalogue.Url("/catalog.json"),
                     "--accept-update"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string log = DebugLog();
  EXPECT_NE(log.find("Updating new asset bundles failed"), std::string::npos) << "the address was tried";
  for (const std::string* text : {&log, static_cast<const std::string*>(&run.err)}) {
    EXPECT_NE(text->find("http://127.0.0.1:1/\\x1b[2J\\x0a[error] forged\\xc2\\x85.zip"), std::string::npos) << *text;
    EXPECT_EQ(text->find("\n[error] forged"), std::string::npos) << "a forged line";
    EXPECT_EQ(text->find("\x1b"), std::string::npos);
    EXPECT_EQ(text->find("\xc2\x85"), std::string::npos);
  }
}

// Connectivity is the world-time service's answer: without a host to ask the
// loading scene is offline and looks for no new content.
TEST_F(StartUpTest, WithoutAWorldTimeHostTheLoadingSceneIsOffline) {
  for (const bool timeHost : {false, true}) {
    SCOPED_TRACE(timeHost ? "with a world-time host" : "without a world-time host");
    testing_support::LocalFileServer server;
    server.Serve("handlers/GetData.ashx", R"({"serverTimeStamp": 1715000000})");
    std::vector<std::string> arguments{"--frames", "300", "--catalog-url", server.Serve("catalog.json", "[]")};
    if (timeHost) {
      std::string host = server.Url("");
      host.pop_back();
      arguments.insert(arguments.end(), {"--time-host", host});
    }
    std::filesystem::remove(data / "brimble.log");
    GameRun run = Run(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string log = DebugLog();
    // Online, the update step checks its own host once more.
    EXPECT_EQ(Count(log, " ONLINE: True"), timeHost ? 2u : 0u) << log;
    EXPECT_EQ(Count(log, " ONLINE: False"), timeHost ? 0u : 1u) << log;
    EXPECT_EQ(Count(log, "Fetching data from database"), timeHost ? 1u : 0u) << log;
    if (!timeHost) {
      EXPECT_EQ(server.requests(), 0);
    }
  }
}

TEST_F(StartUpTest, ADamagedPreferencesFileIsNamedInTheDebugLog) {
  // The text breaks off inside the object, so it cannot be parsed as JSON. It has to be in place
  // before the run starts.
  testing_support::WriteFile(data / "prefs.json", "{ damaged");
  GameRun run = Run({"--frames", "5"});
  EXPECT_EQ(run.exitCode, 0);
  const std::string kept = "kept it as " + (data / "prefs.json.bad").string();
  EXPECT_NE(run.err.find(kept), std::string::npos) << run.err;
  const std::vector<std::string> log = Lines(DebugLog());
  ASSERT_FALSE(log.empty());
  // The message has to be the first line, so the log must already catch what happens while the
  // preferences are being read.
  EXPECT_NE(log[0].find(kept), std::string::npos) << "the first line of the run: " << log[0];
}

}  // namespace
