/*
 * Plays one scripted pour twice through the platform loop, once with every frame drawn and once
 * with drawing limited, and requires both runs to end alike. PlayPour builds a fresh game, window
 * and renderer, runs the script to its end, then gathers log, level record, coins and frame count
 * into a Played. The test compares the two results field by field, so whatever drawing changes in
 * the simulation shows up as a difference.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PlatformLoop.h"
#include "engine/platform/Script.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "testing/TestSupport.h"
#include "testing/game/GameHarness.h"
#include "testing/game/PourFixture.h"

namespace {

// What a scripted pour leaves behind.
struct Played {
  std::vector<std::string> log;
  int stars = 0;
  bool crown = false;
  int coins = 0;
  bool screenshot = false;
  int frames = 0;
};

// A full pour of the fixture's first level, run by the platform loop with
// the GL renderer drawing every frame or only the one the screenshot shows.
Played PlayPour(bool drawEveryFrame) {
  testing_support::GameHarness game;
  pour_fixture::AddContent(game);
  game.Start();
  pour_fixture::StartLevel(game, 1);
  auto window = engine::Window::Open({"pour", 360, 640, engine::VideoMode::Offscreen});
  auto graphics = engine::Graphics::Create(window->sdlWindow());
  graphics->AttachTo(game.world());
  const std::filesystem::path picture = game.dataDir() / "after.png";
  engine::ScriptParse parsed =
      engine::ParseScript("hold 7\nwait 9\nscreenshot " + picture.string() + "\nwait 0.5\n", "pour.txt");
  EXPECT_TRUE(parsed.script) << parsed.errors;
  engine::ScriptRunner::Handlers handlers;
  // An empty string reports success to the script runner; other text is the error message.
  handlers.screenshot = [](const std::filesystem::path& file) {
    return engine::WriteScreenshot(file) ? std::string() : "could not write " + file.string();
  };

  Played played;
  {
    // The capture lives only in this block, so its lines are copied into `played` before the block
    // ends.
    testing_support::LogCapture log;
    engine::PlatformLoop loop(game.world(), *window);
    loop.SetScript(std::make_unique<engine::ScriptRunner>(std::move(*parsed.script), handlers));
    loop.SetDrawEveryFrame(drawEveryFrame);
    EXPECT_EQ(loop.Run(), 0);
    played.frames = loop.framesRun();
    // Each run has its own data folder; the lines are the same otherwise.
    const std::string folder = game.dataDir().path().string();
    for (std::string line : log.lines()) {
      // Replaces the first mention of the folder in a line, which keeps the two runs' logs
      // comparable although their paths differ.
      if (std::string::size_type at = line.find(folder); at != std::string::npos)
        line.replace(at, folder.size(), "DATA");
      played.log.push_back(line);
    }
  }
  if (const LevelInfo* record = pour_fixture::Record(1)) {
    played.stars = record->star;
    played.crown = record->isCrown;
  }
  played.coins = UserData::Instance().totalCoin;
  played.screenshot = std::filesystem::exists(picture);
  return played;
}

TEST(UndrawnFrames, APourPlaysTheSameWhetherOrNotEveryFrameIsDrawn) {
  Played drawn = PlayPour(true);
  Played undrawn = PlayPour(false);
  // Fixed expectations on the drawn run come first, because two runs that both failed to pour
  // would also agree with each other.
  EXPECT_EQ(drawn.stars, 3) << "the pour fills the shape to the top";
  EXPECT_TRUE(drawn.crown);
  EXPECT_EQ(undrawn.frames, drawn.frames);
  EXPECT_EQ(undrawn.stars, drawn.stars);
  EXPECT_EQ(undrawn.crown, drawn.crown);
  EXPECT_EQ(undrawn.coins, drawn.coins);
  EXPECT_EQ(undrawn.log, drawn.log);
  EXPECT_TRUE(drawn.screenshot);
  EXPECT_TRUE(undrawn.screenshot);
}

}  // namespace
