// Headless runs open GL only for the frames they take a picture of.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRun.h"
#include "testing/TestSupport.h"

namespace {

using testing_support::GameRun;
using testing_support::Lines;

struct PictureRun {
  GameRun run;
  std::vector<std::string> log;
  std::string first;   // bytes of a.png, empty when not written
  std::string second;  // bytes of b.png
};

PictureRun RunScript(const std::string& script, std::vector<std::string> arguments = {}) {
  testing_support::TempDir folder;
  testing_support::WriteFile(folder / "run.txt", script);
  arguments.insert(arguments.end(), {"--headless", "--data-dir", (folder / "data").string(), "--script", "run.txt"});
  PictureRun result{testing_support::RunGame(arguments, folder.path()), {}, {}, {}};
  result.log = Lines(testing_support::ReadFile(folder / "data" / "brimble.log"));
  if (std::filesystem::exists(folder / "a.png")) result.first = testing_support::ReadFile(folder / "a.png");
  if (std::filesystem::exists(folder / "b.png")) result.second = testing_support::ReadFile(folder / "b.png");
  return result;
}

int CountLines(const std::vector<std::string>& log, const std::string& part) {
  int count = 0;
  for (const std::string& line : log) count += line.find(part) != std::string::npos;
  return count;
}

TEST(HeadlessPictures, AScriptWithoutScreenshotsOpensNoGl) {
  PictureRun played = RunScript("wait 2.5\ntap Game/Canvas/Popups/Popup Main Menu/TapToStart\nwait 1\n");
  EXPECT_EQ(played.run.exitCode, 0) << played.run.err;
  EXPECT_EQ(CountLines(played.log, "Window: no video"), 1);
  EXPECT_EQ(CountLines(played.log, "off-screen window"), 0);
  EXPECT_EQ(CountLines(played.log, "Renderer: GL"), 0);
}

TEST(HeadlessPictures, EachScreenshotGetsGlForItsFrameAndLetsItGoAfter) {
  PictureRun played = RunScript("wait 2.5\nscreenshot a.png\nwait 1\nscreenshot b.png\nwait 1\n");
  EXPECT_EQ(played.run.exitCode, 0) << played.run.err;
  EXPECT_FALSE(played.first.empty());
  EXPECT_FALSE(played.second.empty());
  EXPECT_EQ(CountLines(played.log, "off-screen window"), 2);
  EXPECT_EQ(CountLines(played.log, "Renderer: GL"), 2);
}

TEST(HeadlessPictures, AScreenshotMidRunShowsWhatTheClosingOneShowsOfTheSameFrame) {
  PictureRun midRun = RunScript("wait 2.5\nscreenshot a.png\nwait 1\n");
  PictureRun closing = RunScript("wait 2.5\n", {"--screenshot", "a.png"});
  EXPECT_EQ(closing.run.exitCode, 0) << closing.run.err;
  ASSERT_FALSE(midRun.first.empty());
  EXPECT_TRUE(midRun.first == closing.first) << "the same frame drawn by a fresh context";
}

}  // namespace
