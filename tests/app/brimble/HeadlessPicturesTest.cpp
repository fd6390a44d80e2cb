// Headless runs open GL only when they take pictures, and draw only the
// frames pictured and the pictures cameras keep in their textures.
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

TEST(HeadlessPictures, AScriptWithScreenshotsOpensGlOnce) {
  PictureRun played = RunScript("wait 2.5\nscreenshot a.png\nwait 1\nscreenshot b.png\nwait 1\n");
  EXPECT_EQ(played.run.exitCode, 0) << played.run.err;
  EXPECT_FALSE(played.first.empty());
  EXPECT_FALSE(played.second.empty());
  EXPECT_EQ(CountLines(played.log, "off-screen window"), 1);
  EXPECT_EQ(CountLines(played.log, "Renderer: GL"), 1);
}

TEST(HeadlessPictures, AScreenshotMidRunShowsWhatTheClosingOneShowsOfTheSameFrame) {
  PictureRun midRun = RunScript("wait 2.5\nscreenshot a.png\nwait 1\n");
  PictureRun closing = RunScript("wait 2.5\n", {"--screenshot", "a.png"});
  EXPECT_EQ(closing.run.exitCode, 0) << closing.run.err;
  ASSERT_FALSE(midRun.first.empty());
  EXPECT_TRUE(midRun.first == closing.first) << "the same frame drawn by a fresh context";
}

// The mask the liquid shows through is drawn once, by a camera that is then
// disabled; a context made for a later picture must still show it.
TEST(HeadlessPictures, AMidPourScreenshotShowsWhatDrawingEveryFrameShows) {
  const std::string pour = "wait 1\nhold 3\nwait 1\nscreenshot a.png\n";
  PictureRun pictured = RunScript(pour, {"--level", "1:2"});
  PictureRun everyFrame = RunScript(pour, {"--level", "1:2", "--draw-every-frame"});
  EXPECT_EQ(everyFrame.run.exitCode, 0) << everyFrame.run.err;
  EXPECT_EQ(CountLines(everyFrame.log, "Renderer: GL"), 1) << "one context, kept for every frame";
  ASSERT_FALSE(pictured.first.empty());
  EXPECT_TRUE(pictured.first == everyFrame.first) << "the liquid, its stream and its mask as a window shows them";
}

}  // namespace
