/*
 * Turns script text into commands and plays them frame by frame against the engine's input and
 * quit state. The parse tests look at kinds, numbers, arguments, line numbers and error texts. The
 * runner tests build a runner from text through the fixture and advance it one frame at a time,
 * opening a new input frame before each step. Screen, Input and Application are reached through
 * static calls and so outlive a test, which is why the fixture resets them.
 */
#include "engine/platform/Script.h"

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/ScriptRunner.h"
#include "testing/TestSupport.h"

namespace {

using engine::ScriptCommand;
using Kind = ScriptCommand::Kind;

TEST(ScriptParse, ReadsEveryCommandWithItsLine) {
  engine::ScriptParse parsed = engine::ParseScript(
      "# start a level\n"
      "\n"
      "wait 1.5\n"
      "  down  \r\n"
      "up\n"
      "hold 0.25\n"
      "tap Popup Main Menu/Start Button\n"
      "key back\n"
      "screenshot shots/level 1.png\n"
      "tree\n"
      "tree Game/Canvas/Popups \n"
      "quit",
      "run.txt");
  // Stops here on a parse error, because the next line dereferences the script.
  ASSERT_TRUE(parsed.script) << parsed.errors;
  const auto& commands = parsed.script->commands;
  // Must be an ASSERT: the loop below indexes the ten expected rows by the number of commands.
  ASSERT_EQ(commands.size(), 10u);
  // Each row is kind, seconds, argument and line. A command without a number has 0 seconds, one
  // without an argument an empty string. 1.5 and 0.25 are exact in binary, so they can be compared
  // with EXPECT_EQ.
  const std::tuple<Kind, float, std::string, int> expected[] = {
      {Kind::Wait, 1.5f, "", 3},
      {Kind::Down, 0, "", 4},
      {Kind::Up, 0, "", 5},
      {Kind::Hold, 0.25f, "", 6},
      {Kind::Tap, 0, "Popup Main Menu/Start Button", 7},
      {Kind::KeyBack, 0, "", 8},
      {Kind::Screenshot, 0, "shots/level 1.png", 9},
      {Kind::Tree, 0, "", 10},
      {Kind::Tree, 0, "Game/Canvas/Popups", 11},
      {Kind::Quit, 0, "", 12},
  };
  for (std::size_t i = 0; i < commands.size(); ++i) {
    EXPECT_EQ(commands[i].kind, std::get<0>(expected[i])) << i;
    EXPECT_EQ(commands[i].seconds, std::get<1>(expected[i])) << i;
    EXPECT_EQ(commands[i].argument, std::get<2>(expected[i])) << i;
    EXPECT_EQ(commands[i].line, std::get<3>(expected[i])) << i;
  }
}

TEST(ScriptParse, BadLinesAreNamedByFileAndLine) {
  // Each bad line is paired with the start of its message. An exponent or nan is refused as well
  // as plain text, a unit after the number is not accepted, an argument of spaces counts as none,
  // and command names are case-sensitive.
  const std::pair<const char*, const char*> bad[] = {
      {"jump", "unknown command \"jump\""},    {"wait", "wait needs SECONDS"},
      {"wait soon", "wait needs SECONDS"},     {"wait -1", "wait needs SECONDS"},
      {"wait 1e9", "wait needs SECONDS"},      {"wait nan", "wait needs SECONDS"},
      {"wait 1s", "wait needs SECONDS"},       {"hold", "hold needs SECONDS"},
      {"down now", "down takes no argument"},  {"quit 1", "quit takes no argument"},
      {"tap", "tap needs an object PATH"},     {"screenshot   ", "screenshot needs a FILE"},
      {"key menu", "key knows only \"back\""}, {"WAIT 1", "unknown command \"WAIT\""},
  };
  for (auto [line, message] : bad) {
    engine::ScriptParse parsed = engine::ParseScript(std::string("down\n# fine\n") + line + "\nup\n", "s.txt");
    EXPECT_FALSE(parsed.script) << line;
    EXPECT_NE(parsed.errors.find(std::string("s.txt:3: ") + message), std::string::npos)
        << line << " gave " << parsed.errors;
  }
  // Every bad line is reported, not just the first.
  engine::ScriptParse two = engine::ParseScript("jump\nup\nfly\n", "s.txt");
  EXPECT_NE(two.errors.find("s.txt:1:"), std::string::npos);
  EXPECT_NE(two.errors.find("s.txt:3:"), std::string::npos);
}

TEST(ScriptParse, MissingFileIsAnError) {
  testing_support::TempDir dir;
  engine::ScriptParse parsed = engine::LoadScript(dir / "none.txt");
  EXPECT_FALSE(parsed.script);
  EXPECT_NE(parsed.errors.find("none.txt"), std::string::npos);
  // The same call on a file that exists succeeds, so the failure above comes from the missing file
  // and not from the directory.
  testing_support::WriteFile(dir / "ok.txt", "down\nup\n");
  EXPECT_TRUE(engine::LoadScript(dir / "ok.txt").script);
}

class ScriptRunnerTest : public ::testing::Test {
 protected:
  // The size fixes the screen centre at (360, 640), where scripted touches land.
  void SetUp() override {
    engine::Screen::SetSize(720, 1280);
    engine::Input::Reset();
    engine::Application::ClearQuitRequest();
  }
  // Cleans up again so that a touch still held or a quit request does not reach the next test in
  // the process.
  void TearDown() override {
    engine::Input::Reset();
    engine::Application::ClearQuitRequest();
  }

  // Parses under the name run.txt, which error messages then start with. A function that returns a
  // value cannot use ASSERT, and the script is dereferenced either way, so pass only text that
  // parses.
  engine::ScriptRunner Runner(const char* text, engine::ScriptRunner::Handlers handlers = {}) {
    engine::ScriptParse parsed = engine::ParseScript(text, "run.txt");
    EXPECT_TRUE(parsed.script) << parsed.errors;
    return engine::ScriptRunner(std::move(*parsed.script), std::move(handlers));
  }

  // One frame as the app runs it; returns the touch phase the frame sees.
  std::string Frame(engine::ScriptRunner& runner) {
    // The input frame is opened before the step, so a touch put down in this step still reads as
    // Began below.
    engine::Input::NewFrame();
    runner.Step();
    ++frame;
    if (engine::Input::touchCount() == 0) return "-";
    switch (engine::Input::GetTouch(0).phase) {
      case engine::TouchPhase::Began: return "B";
      case engine::TouchPhase::Ended: return "E";
      case engine::TouchPhase::Stationary: return "S";
      default: return "?";
    }
  }

  int frame = 0;
};

TEST_F(ScriptRunnerTest, HoldAndWaitCountFramesAt60PerSecond) {
  engine::ScriptRunner runner = Runner("hold 0.05\nwait 0.05\ndown\nup\n");
  // Collects one letter per frame: B began, S stationary, E ended, a dash for no touch. The limit
  // of 100 frames ends the loop if the runner never finishes.
  std::string phases;
  while (!runner.finished() && frame < 100) phases += Frame(runner);
  // One frame past the end, where the ended touch must be gone; it gives the final dash.
  phases += Frame(runner);
  // Down on frame 1, up 3 frames later (0.05 s); the wait spends 3 frames;
  // then down and up on a frame each.
  EXPECT_EQ(phases, "BSSE---BE-");
  EXPECT_FALSE(runner.failed());
}

TEST_F(ScriptRunnerTest, DownIsAtTheScreenCentre) {
  engine::ScriptRunner runner = Runner("down\n");
  Frame(runner);
  ASSERT_EQ(engine::Input::touchCount(), 1);
  EXPECT_EQ(engine::Input::GetTouch(0).position, (engine::Vec2{360, 640}));
  // The runner is finished once its last command has run, even though the touch is still down.
  EXPECT_TRUE(runner.finished());
}

TEST_F(ScriptRunnerTest, KeyBackIsReleasedOnTheNextFrame) {
  // The key goes down on frame 1 and up on frame 2, so the quit behind it can only run on frame 3.
  engine::ScriptRunner runner = Runner("key back\nquit\n");
  Frame(runner);
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
  Frame(runner);
  EXPECT_TRUE(engine::Input::GetKeyUp(engine::KeyCode::Escape));
  EXPECT_FALSE(engine::Application::IsQuitRequested());
  Frame(runner);
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  EXPECT_TRUE(runner.finished());
}

TEST_F(ScriptRunnerTest, TapScreenshotAndTreeGoToTheHandlers) {
  std::vector<std::string> calls;
  engine::ScriptRunner::Handlers handlers;
  // A handler reports failure by returning a message; an empty string means success. Only
  // Menu/Nope fails here.
  handlers.tap = [&](std::string_view path) -> std::string {
    calls.push_back("tap " + std::string(path));
    return path == "Menu/Nope" ? "\"Menu\" has no child \"Nope\"" : "";
  };
  handlers.screenshot = [&](const std::filesystem::path& file) {
    calls.push_back("shot " + file.string());
    return std::string();
  };
  handlers.tree = [&](std::string_view path) {
    calls.push_back("tree " + std::string(path));
    return std::string();
  };
  engine::ScriptRunner runner =
      Runner("tap Menu/Play\nscreenshot a.png\ntree\ntree Menu\ntap Menu/Nope\ndown\n", handlers);
  // Ten frames are more than the six commands need, so the missing "down" is due to the failure
  // and not to too few steps.
  for (int i = 0; i < 10; ++i) Frame(runner);
  EXPECT_EQ(calls, (std::vector<std::string>{"tap Menu/Play", "shot a.png", "tree ", "tree Menu", "tap Menu/Nope"}));
  EXPECT_TRUE(runner.failed());
  EXPECT_TRUE(runner.finished());
  EXPECT_EQ(runner.error(), "run.txt:5: tap: \"Menu\" has no child \"Nope\"");
  EXPECT_EQ(engine::Input::touchCount(), 0) << "nothing runs after a failure";
}

TEST_F(ScriptRunnerTest, ACommandWithoutItsHandlerFails) {
  for (const char* command : {"tap Menu/Play", "screenshot a.png", "tree"}) {
    engine::ScriptRunner runner = Runner((std::string("wait 0\n") + command + "\n").c_str());
    Frame(runner);
    EXPECT_TRUE(runner.failed()) << command;
    EXPECT_NE(runner.error().find("run.txt:2:"), std::string::npos) << runner.error();
  }
}

}  // namespace
