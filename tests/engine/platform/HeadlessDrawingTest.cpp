/*
 * Plays one input script through the real loop, window and world, and records which frames were
 * marked as seen, which frame each screenshot showed and what the game logic noted. Play builds
 * everything afresh and returns the records, so two runs can be compared value by value. The tests
 * use this to show that skipping drawing changes neither the logic nor the screenshots, and that
 * the last frame is drawn even when a limit cuts the script short.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlatformLoop.h"
#include "engine/platform/Window.h"

namespace {

// Game logic that depends on time and touches: it notes every frame's state.
class Counter : public engine::Behaviour {
  ENGINE_COMPONENT(Counter)

 public:
  explicit Counter(std::vector<std::string>* log = nullptr) : log_(log) {}
  void Update() override {
    if (engine::Input::touchCount() > 0) ++touchedFrames_;
    // One line per update holds the frame number and the running count of touched frames, so a
    // lost frame or a touch arriving a frame late makes two logs differ.
    log_->push_back(std::to_string(engine::Time::frameCount()) + " " + std::to_string(touchedFrames_));
  }

 private:
  // Borrowed from the Played record, which Play declares outside the world's scope so that it
  // outlives this component.
  std::vector<std::string>* log_;
  int touchedFrames_ = 0;
};

struct Played {
  std::vector<std::string> log;
  std::vector<int> drawn;        // frames the renderer was told are seen
  std::vector<int> screenshots;  // the frame each screenshot showed
  int frames = 0;
};

// Frames pass before, between and after the two screenshots, so there are some to skip, and the
// run ends later than the second screenshot.
constexpr const char* SCRIPT =
    "wait 0.1\n"
    "screenshot first.png\n"
    "hold 0.2\n"
    "wait 0\n"
    "screenshot second.png\n"
    "down\n"
    "wait 0.5\n"
    "up\n"
    "wait 0.1\n";

Played Play(bool drawEveryFrame, std::optional<int> frameLimit = std::nullopt) {
  // The quit flag and input state are shared by the process, so leftovers from an earlier run
  // would change this one.
  engine::Application::ClearQuitRequest();
  engine::Input::Reset();
  Played run;
  {
    engine::World world;
    engine::GameObject::Create("logic")->AddComponent<Counter>(&run.log);
    auto window = engine::Window::Open({"test", 100, 100, engine::VideoMode::None});
    engine::PlatformLoop loop(world, *window);
    world.AddHook(engine::FrameStage::Render, [&] {
      // The hook runs inside a frame that framesRun() has not counted yet, hence the added one: in
      // the third frame it still returns 2.
      if (world.FrameIsSeen()) run.drawn.push_back(loop.framesRun() + 1);
    });
    engine::ScriptParse parsed = engine::ParseScript(SCRIPT, "draw.txt");
    EXPECT_TRUE(parsed.script) << parsed.errors;
    engine::ScriptRunner::Handlers handlers;
    handlers.screenshot = [&](const std::filesystem::path&) {
      // The frame on screen is the last one drawn; it must be the last one run.
      run.screenshots.push_back(run.drawn.empty() ? 0 : run.drawn.back());
      // By the time a screenshot is taken the frame has been counted, so framesRun() is compared
      // as it is.
      EXPECT_EQ(run.screenshots.back(), loop.framesRun()) << "a screenshot shows an older frame";
      return std::string();
    };
    loop.SetScript(std::make_unique<engine::ScriptRunner>(std::move(*parsed.script), handlers));
    loop.SetFrameLimit(frameLimit);
    loop.SetDrawEveryFrame(drawEveryFrame);
    EXPECT_EQ(loop.Run(), 0);
    run.frames = loop.framesRun();
  }
  engine::Input::Reset();
  return run;
}

TEST(HeadlessDrawing, DrawsOnlyTheFramesScreenshotsShowAndTheLast) {
  Played run = Play(false);
  ASSERT_EQ(run.screenshots.size(), 2u);
  // Exact equality rules out an extra drawn frame as well as a missing one.
  EXPECT_EQ(run.drawn, (std::vector<int>{run.screenshots[0], run.screenshots[1], run.frames}));
}

TEST(HeadlessDrawing, AFrameLimitEndsOnADrawnFrame) {
  // The limit stops the script long before its end, so frame 3 is drawn for being the last.
  Played run = Play(false, 3);
  EXPECT_EQ(run.frames, 3);
  EXPECT_EQ(run.drawn, (std::vector<int>{3}));
}

TEST(HeadlessDrawing, SkippedFramesRunTheSameLogic) {
  Played every = Play(true);
  Played looked = Play(false);
  // Guards the comparison: the first run really drew each frame, and the next check shows that the
  // second skipped some.
  EXPECT_EQ(static_cast<int>(every.drawn.size()), every.frames);
  EXPECT_LT(looked.drawn.size(), every.drawn.size());
  EXPECT_EQ(looked.frames, every.frames);
  EXPECT_EQ(looked.log, every.log);
  EXPECT_EQ(looked.screenshots, every.screenshots);
}

}  // namespace
