/*
 * Runs PlatformLoop over a World and a window and checks what behaviours are told, in which order,
 * and how a run ends. An Observer component writes its callbacks into the fixture's log, which the
 * tests compare with an exact sequence. Input comes from a parsed script or from an event pushed
 * into SDL's queue. The quit request and Input are static, so the fixture resets both before and
 * after each test.
 */
#include "engine/platform/PlatformLoop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "testing/TestSupport.h"

namespace {

using engine::PlatformLoop;
using engine::VideoMode;
using engine::Window;

// What the game's code sees, frame by frame.
class Observer : public engine::Behaviour {
  ENGINE_COMPONENT(Observer)

 public:
  // The log is borrowed and has to outlive the component.
  explicit Observer(std::vector<std::string>* log) : log_(log) {}

  // Adds one entry per update, and only the first touch counts. Phases other than Began and Ended
  // are logged as held.
  void Update() override {
    std::string frame = "update";
    if (engine::Input::touchCount() > 0) {
      frame += engine::Input::GetTouch(0).phase == engine::TouchPhase::Began   ? " began"
               : engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended ? " ended"
                                                                               : " held";
    }
    log_->push_back(frame);
  }
  void OnApplicationFocus(bool hasFocus) override { log_->push_back(hasFocus ? "focus" : "blur"); }
  void OnApplicationQuit() override { log_->push_back("quit"); }

 private:
  std::vector<std::string>* log_;
};

class PlatformLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::ClearQuitRequest();
    engine::Input::Reset();
    engine::GameObject::Create("observer")->AddComponent<Observer>(&log);
  }
  void TearDown() override {
    engine::Application::ClearQuitRequest();
    engine::Input::Reset();
  }

  std::unique_ptr<engine::ScriptRunner> Script(const char* text) {
    engine::ScriptParse parsed = engine::ParseScript(text, "loop.txt");
    EXPECT_TRUE(parsed.script) << parsed.errors;
    return std::make_unique<engine::ScriptRunner>(std::move(*parsed.script), engine::ScriptRunner::Handlers{});
  }

  std::vector<std::string> log;  // outlives the world, whose teardown may still log
  engine::World world;
};

TEST_F(PlatformLoopTest, ScriptedInputReachesTheFramesAndQuitEndsTheLoop) {
  auto window = Window::Open({"test", 100, 100, VideoMode::None});
  PlatformLoop loop(world, *window);
  // The touch is down for three frames, which fits 0.05 seconds at sixty frames a second. The
  // fourth frame reports its end, and a fifth runs without a touch before the quit callback.
  loop.SetScript(Script("hold 0.05\nquit\n"));
  EXPECT_EQ(loop.Run(), 0);
  EXPECT_EQ(log,
            (std::vector<std::string>{"update began", "update held", "update held", "update ended", "update", "quit"}));
  EXPECT_EQ(loop.framesRun(), 5);
  // Once the loop has ended, a further frame is refused.
  EXPECT_FALSE(loop.RunFrame());
}

TEST_F(PlatformLoopTest, FrameLimitAndScriptFailureEndTheLoop) {
  auto window = Window::Open({"test", 100, 100, VideoMode::None});
  {
    // Each block makes its own loop on the same world and window, so framesRun starts again from
    // zero.
    PlatformLoop loop(world, *window);
    loop.SetFrameLimit(3);
    EXPECT_EQ(loop.Run(), 0);
    EXPECT_EQ(loop.framesRun(), 3);
  }
  {
    PlatformLoop loop(world, *window);
    // The tap fails because the scene has no such object, so the run ends at the second frame with
    // exit code 1 and "up" is not reached.
    loop.SetScript(Script("down\ntap Menu/Play\nup\n"));
    EXPECT_EQ(loop.Run(), 1);
    EXPECT_EQ(loop.framesRun(), 2);
  }
}

TEST_F(PlatformLoopTest, LosingFocusTellsBehavioursAndSavesPreferences) {
  testing_support::TempDir dir;
  engine::PlayerPrefs::Load(dir / "prefs.json");
  // Offscreen and not None, since the event below has to carry the id of a real SDL window.
  auto window = Window::Open({"test", 100, 100, VideoMode::Offscreen});
  ASSERT_NE(window->sdlWindow(), nullptr);
  // Opening the window may queue events of its own. They are drained and a first frame is run
  // before the log is cleared, so that only the pushed event shows up.
  window->PumpEvents();
  PlatformLoop loop(world, *window);
  ASSERT_TRUE(loop.RunFrame());
  log.clear();
  // The test does not call Save, so finding this key in the file later shows that losing focus
  // wrote it.
  engine::PlayerPrefs::SetInt("gameCount", 3);
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  event.window.windowID = SDL_GetWindowID(window->sdlWindow());
  // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative number on
  // error.
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  ASSERT_TRUE(loop.RunFrame());
  EXPECT_EQ(log, (std::vector<std::string>{"blur", "update"}));
  EXPECT_NE(testing_support::ReadFile(dir / "prefs.json").find("gameCount"), std::string::npos);
  // Turns the static preferences away from the temporary folder before it goes out of scope.
  engine::PlayerPrefs::Load({});
}

}  // namespace
