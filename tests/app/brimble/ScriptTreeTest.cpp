// What a tester writing a script sees: the object tree, and why a tap missed.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "testing/TestSupport.h"

namespace {

using testing_support::GameRun;
using testing_support::Lines;

// The script can be named plainly as run.txt because the game's working folder is the one it is
// written to; error messages then start with that short name. A tree or a missed tap is read from
// the returned streams, since the folder is local to this call.
GameRun RunTreeScript(const std::string& script, std::vector<std::string> arguments = {}) {
  testing_support::TempDir folder;
  testing_support::WriteFile(folder / "run.txt", script);
  arguments.insert(arguments.end(), {"--headless", "--data-dir", (folder / "data").string(), "--script", "run.txt"});
  return testing_support::RunGame(arguments, folder.path());
}

// Compares whole lines, so a path followed by " [click]" or by a child's name does not count as
// the path itself.
bool HasLine(const std::string& text, const std::string& line) {
  for (const std::string& candidate : Lines(text)) {
    if (candidate == line) return true;
  }
  return false;
}

TEST(ScriptTree, TreePrintsTheActiveObjectsAndWhichTakeAClick) {
  GameRun run = RunTreeScript("wait 2.5\ntree Game/Canvas/Popups\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "Game/Canvas/Popups");
  EXPECT_TRUE(HasLine(run.out, "Game/Canvas/Popups/Popup Main Menu")) << run.out;
  bool clickable = false;
  for (const std::string& line : lines) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(line.rfind("Game/Canvas/Popups", 0), 0u) << "only below the path: " << line;
    clickable = clickable || line.ends_with(" [click]");
  }
  EXPECT_TRUE(clickable) << "the main menu has a control to tap:\n" << run.out;
}

TEST(ScriptTree, AMissedTapNamesTheDeepestPartThatExists) {
  GameRun run = RunTreeScript("wait 2.5\ntap Game/Canvas/Popups/Nope\nquit\n");
  EXPECT_EQ(run.exitCode, 1);
  // The tap is the script's second line, hence "run.txt:2"; the path is followed as far as Popups,
  // where "Nope" fails.
  EXPECT_NE(run.err.find("run.txt:2: tap: \"Game/Canvas/Popups\" has no child \"Nope\"; its active children: "
                         "\"Popup Main Menu\""),
            std::string::npos)
      << run.err;
}

TEST(ScriptTree, PrintTreeListsEverythingWhenTheRunEnds) {
  // The script has no tree command, so the listing comes from the flag alone and starts at the
  // root, "Game".
  GameRun run = RunTreeScript("wait 2.5\n", {"--print-tree"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_FALSE(Lines(run.out).empty());
  EXPECT_EQ(Lines(run.out)[0], "Game");
  EXPECT_TRUE(HasLine(run.out, "Game/Canvas/Popups/Popup Main Menu")) << run.out;
}

}  // namespace
