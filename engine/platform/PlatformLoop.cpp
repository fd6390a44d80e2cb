/*
 * Advances the World frame by frame, feeding it input, script commands and web results, and passes
 * the window's focus and pause changes on to it. ShouldEnd is the single test for being over:
 * RunFrame asks it before and after each frame, and FrameIsLookedAt asks it one frame ahead. End
 * then runs once.
 */
#include "engine/platform/PlatformLoop.h"

#include <chrono>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"

namespace engine {

PlatformLoop::PlatformLoop(World& world, Window& window) : world_(world), window_(window) {
  window_.SetFocusHandler([this](bool hasFocus) {
    if (!hasFocus) PlayerPrefs::Save();
    world_.SendApplicationFocus(hasFocus);
  });
  window_.SetPauseHandler([this](bool paused) {
    if (paused) PlayerPrefs::Save();
    world_.SendApplicationPause(paused);
  });
  if (window_.mode() != VideoMode::Window) world_.SetSeenFilter([this] { return FrameIsLookedAt(); });
}

// The handlers and the filter capture this loop, so they are removed before it goes. The World and
// the Window must therefore outlive it.
PlatformLoop::~PlatformLoop() {
  window_.SetFocusHandler({});
  window_.SetPauseHandler({});
  world_.SetSeenFilter({});
}

bool PlatformLoop::ShouldEnd(int frames) const {
  if (Application::IsQuitRequested()) return true;
  if (frameLimit_ && frames >= *frameLimit_) return true;
  if (script_ && script_->failed()) return true;
  return script_ && script_->finished() && window_.mode() != VideoMode::Window;
}

// Asked while a frame runs, before it is counted.
bool PlatformLoop::FrameIsLookedAt() const {
  // The script steps before the World does, so a screenshot command due next frame shows the
  // picture drawn in this one. For the last frame the count is taken one ahead: with a limit of 10
  // and 9 frames counted, ShouldEnd(10) is true while the tenth runs.
  return drawEveryFrame_ || (script_ && script_->ScreenshotNext()) || (lastFrameLookedAt_ && ShouldEnd(framesRun_ + 1));
}

void PlatformLoop::End() {
  ended_ = true;
  // The behaviours hear of the quit before the save, so preferences they set in response are still
  // written.
  world_.SendApplicationQuit();
  PlayerPrefs::Save();
}

bool PlatformLoop::RunFrame() {
  if (ended_) return false;
  // Catches a limit of 0 or an early quit before any frame runs.
  if (ShouldEnd(framesRun_)) {
    End();
    return false;
  }
  [[maybe_unused]] auto frameStart = std::chrono::steady_clock::now();
  // Must come before the events and the script: it clears the Down and Up transitions, and would
  // wipe those that just arrived. The World steps last so that it sees all of this frame's input.
  Input::NewFrame();
  window_.PumpEvents();
  if (script_) script_->Step();
  WebRequest::PollAll();
  world_.Step();
  ++framesRun_;
#ifndef __EMSCRIPTEN__  // the browser paces the frames itself
  if (window_.mode() == VideoMode::Window && Time::targetFrameRate() > 0) {
    // Measured from the frame's start, so the work done counts towards the interval: at 60 frames
    // a second, 5 ms of work leaves about 11.7 ms of sleep.
    std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / Time::targetFrameRate()));
  }
#endif
  if (ShouldEnd(framesRun_)) {
    End();
    return false;
  }
  return true;
}

int PlatformLoop::Run() {
#ifdef __EMSCRIPTEN__
  // One frame per animation frame. This does not return: the caller's stack
  // stays as it is, so what the loop uses lives on.
  emscripten_set_main_loop_arg(
      [](void* loop) {
        if (!static_cast<PlatformLoop*>(loop)->RunFrame()) emscripten_cancel_main_loop();
      },
      this, 0, true);
#endif
  while (RunFrame()) {}
  return script_ && script_->failed() ? 1 : 0;
}

}  // namespace engine
