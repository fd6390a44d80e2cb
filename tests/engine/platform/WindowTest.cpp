/*
 * Checks opening a window in its video modes and how SDL events turn into engine state.
 * Window::Open picks the mode and sets the Screen size; PumpEvents then takes queued SDL events
 * and passes them on to Input, Application and the two handlers. The tests push events into SDL's
 * own queue, which outlives a single window, so they pump once first to drop what was left there.
 * Quit requests and input are static and are cleared around their use.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/Input.h"

namespace {

using engine::VideoMode;
using engine::Window;
using engine::WindowSettings;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // A null value removes the variable instead of setting it. Only the name's pointer is kept, so
  // it must outlive the object; the tests pass literals.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied because the pointer from getenv may not survive the setenv that
    // follows.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  // An empty optional means the variable was not set before, which differs from set to an empty
  // text, so it is removed again.
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

void PushWindowEvent(Window& window, SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = id;
  // With no SDL window the id is 0, which SDL does not give to a window.
  event.window.windowID = window.sdlWindow() ? SDL_GetWindowID(window.sdlWindow()) : 0;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

TEST(Window, OffscreenWindowCarriesARealGlContext) {
  auto window = Window::Open({"test", 320, 480, VideoMode::Offscreen});
  ASSERT_EQ(window->mode(), VideoMode::Offscreen);
  ASSERT_NE(window->sdlWindow(), nullptr);
  EXPECT_EQ(window->width(), 320);
  EXPECT_EQ(window->height(), 480);
  EXPECT_EQ(engine::Screen::width(), 320);
  EXPECT_EQ(engine::Screen::height(), 480);
  // SDL creates a context only for a window made with OpenGL support, so this checks more than a
  // non-null window pointer does.
  SDL_GLContext context = SDL_GL_CreateContext(window->sdlWindow());
  ASSERT_NE(context, nullptr) << SDL_GetError();
  SDL_GL_DeleteContext(context);
}

TEST(Window, AskingForAWindowWithoutADisplayFallsBackToHeadless) {
  // A desktop driver that cannot work here: no X server to talk to.
  ScopedEnv display("DISPLAY", nullptr), driver("SDL_VIDEODRIVER", "x11");
  // The window is declared after the environment guards and so is destroyed before they restore
  // the variables.
  auto window = Window::Open({"test", 200, 100, VideoMode::Window});
  EXPECT_EQ(window->mode(), VideoMode::Offscreen);
  EXPECT_EQ(engine::Screen::width(), 200);
  EXPECT_EQ(engine::Screen::height(), 100);
}

TEST(Window, FocusAndPauseReachTheHandlers) {
  auto window = Window::Open({"test", 64, 64, VideoMode::Offscreen});
  ASSERT_NE(window->sdlWindow(), nullptr);
  window->PumpEvents();  // whatever opening the window queued
  std::vector<std::string> seen;
  window->SetFocusHandler([&](bool focus) { seen.push_back(focus ? "focus" : "blur"); });
  window->SetPauseHandler([&](bool paused) { seen.push_back(paused ? "pause" : "resume"); });

  engine::Input::Reset();
  // A touch and a key are held down before focus is lost, so that there is something to cancel and
  // release.
  engine::Input::InjectTouchDown({10, 10});
  engine::Input::InjectKey(engine::KeyCode::Escape, true);
  PushWindowEvent(*window, SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(*window, SDL_WINDOWEVENT_MINIMIZED);
  PushWindowEvent(*window, SDL_WINDOWEVENT_MINIMIZED);  // no second pause
  PushWindowEvent(*window, SDL_WINDOWEVENT_RESTORED);
  PushWindowEvent(*window, SDL_WINDOWEVENT_FOCUS_GAINED);
  // NewFrame runs before the events are pumped, so the cancelled touch belongs to the current
  // frame and can still be read below.
  engine::Input::NewFrame();
  window->PumpEvents();
  EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  // Losing focus cancels the held touch and lets go of keys without a press.
  ASSERT_EQ(engine::Input::touchCount(), 1);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Canceled);
  EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::Escape));
  EXPECT_FALSE(engine::Input::GetKeyUp(engine::KeyCode::Escape));
  EXPECT_FALSE(engine::Input::GetMouseButton(0));
  engine::Input::Reset();
}

TEST(Window, QuitEventRequestsQuitWithOrWithoutVideo) {
  for (VideoMode mode : {VideoMode::Offscreen, VideoMode::None}) {
    auto window = Window::Open({"test", 64, 64, mode});
    EXPECT_EQ(window->mode(), mode);
    window->PumpEvents();
    // Cleared after the first pump, so a request seen below can only come from the event pushed
    // here.
    engine::Application::ClearQuitRequest();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    window->PumpEvents();
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    engine::Application::ClearQuitRequest();
  }
}

}  // namespace
