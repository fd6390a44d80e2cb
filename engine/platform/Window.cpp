#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/InputEvents.h"
#include "engine/platform/SdlEvents.h"
#include "engine/platform/WindowFit.h"

namespace engine {
namespace {

const char* ModeName(VideoMode mode) {
  switch (mode) {
    case VideoMode::Window: return "window";
    case VideoMode::Offscreen: return "off-screen window";
    case VideoMode::None: return "no video";
  }
  return "?";
}

// Defaults for the renderer's context; it may ask for others before creating it.
void SetGlAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
  std::unique_ptr<Window> window(new Window());
  for (VideoMode mode : {VideoMode::Window, VideoMode::Offscreen, VideoMode::None}) {
    if (mode < settings.video) continue;
    if (window->TryOpen(settings, mode)) break;
  }
  const char* driver = window->window_ ? SDL_GetCurrentVideoDriver() : nullptr;
  Log(std::string("Window: ") + ModeName(window->mode_) + (driver ? std::string(" (") + driver + ")" : "") + ", " +
      std::to_string(window->width_) + "x" + std::to_string(window->height_) + " pixels");
  return window;
}

bool Window::TryOpen(const WindowSettings& settings, VideoMode mode) {
  if (mode == VideoMode::None) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) {
      subsystems_ = SDL_INIT_EVENTS;
    } else {
      LogError(std::string("Window: no SDL events: ") + SDL_GetError());
    }
    mode_ = mode;
    width_ = settings.width;
    height_ = settings.height;
    Screen::SetSize(width_, height_);
    SetPixelsPerPoint(1.0f);
    return true;
  }
  // The override wins over an SDL_VIDEODRIVER set for some other driver.
  if (mode == VideoMode::Offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  int failed = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (mode == VideoMode::Offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (failed) {
    LogWarning(std::string("Window: cannot open a ") + ModeName(mode) + ": " + SDL_GetError());
    return false;
  }
  // An off-screen driver gives no window on a screen, whatever was asked for.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
    mode = VideoMode::Offscreen;
  }
  // Loaded once and kept, like video itself: SDL would otherwise unload the GL
  // library with the last GL window.
  static bool glLoaded = false;
  if (!glLoaded) glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
  SetGlAttributes();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (mode == VideoMode::Window) flags |= SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                             settings.height, flags);
  if (!window_) {
    LogWarning(std::string("Window: cannot open a ") + ModeName(mode) + ": " + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  subsystems_ = SDL_INIT_EVENTS;
  mode_ = mode;
  if (mode == VideoMode::Window && settings.fitToDisplay) FitToDisplay();
  UpdateSize();
  return true;
}

void Window::FitToDisplay() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &usable) != 0) return;
  // The frame's size is known once the window manager has it; zero until then.
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
  PixelSize now;
  SDL_GetWindowSize(window_, &now.width, &now.height);
  const PixelSize fitted = FitInside(now, {usable.w - left - right, usable.h - top - bottom});
  if (fitted == now) return;
  SDL_SetWindowSize(window_, fitted.width, fitted.height);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// Video stays initialised once it was: unloading the GL driver in the middle
// of a run costs time, and its allocations would then read as leaks.
// (Events are counted per window; a failed open above gives video back.)
Window::~Window() {
  if (window_) SDL_DestroyWindow(window_);
  if (subsystems_) SDL_QuitSubSystem(subsystems_);
}

void Window::UpdateSize() {
  int points = 0, pointsHigh = 0;
  SDL_GetWindowSize(window_, &points, &pointsHigh);
  SDL_GetWindowSizeInPixels(window_, &width_, &height_);
  if (width_ < 1 || height_ < 1) return;  // minimised: keep the last size
  Screen::SetSize(width_, height_);
  SetPixelsPerPoint(points > 0 ? static_cast<float>(width_) / static_cast<float>(points) : 1.0f);
}

void Window::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (onPause_) onPause_(paused);
}

void Window::PumpEvents() {
  if (!subsystems_) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (TranslateInputEvent(event)) continue;
    switch (event.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING: Application::Quit(); break;
      case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); break;
      case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
      case SDL_WINDOWEVENT:
        if (!window_ || event.window.windowID != SDL_GetWindowID(window_)) break;  // another window's
        switch (event.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (onFocus_) onFocus_(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            input_events::CancelAll();
            if (onFocus_) onFocus_(false);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN: SetPaused(true); break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN: SetPaused(false); break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (window_) UpdateSize();
            break;
          default: break;
        }
        break;
      default: break;
    }
  }
}

}  // namespace engine
