#pragma once
// The game's window and its event pump. It opens a real SDL window with an
// OpenGL-capable surface, or runs headless: with an off-screen window that
// still has a real GL context (SDL's "offscreen" driver on Mesa, no display
// needed), or with no video at all. When the asked-for kind cannot be had it
// falls back to the next one down and logs why.
//
// PumpEvents() sends input to Input, focus and pause changes to the handlers,
// size changes to Screen, and a quit event to Application::Quit().
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Screen.h"

struct SDL_Window;

namespace engine {

enum class VideoMode { Window, Offscreen, None };

struct WindowSettings {
  std::string title = "Brimble";
  int width = Screen::DEFAULT_WIDTH;  // pixels
  int height = Screen::DEFAULT_HEIGHT;
  VideoMode video = VideoMode::Window;
  // A window (not an off-screen one) shrinks, keeping its shape, to the
  // display's usable area, title bar included.
  bool fitToDisplay = false;
};

class Window {
 public:
  static std::unique_ptr<Window> Open(const WindowSettings& settings);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // What was opened, after any fallback.
  VideoMode mode() const { return mode_; }
  // For the renderer to create its GL context; null without video.
  SDL_Window* sdlWindow() const { return window_; }
  // The drawable size in pixels.
  int width() const { return width_; }
  int height() const { return height_; }

  void PumpEvents();
  // Focus: true when the window gains it. Pause: true when the application
  // goes to the background (minimised, hidden), false when it comes back.
  void SetFocusHandler(std::function<void(bool hasFocus)> handler) { onFocus_ = std::move(handler); }
  void SetPauseHandler(std::function<void(bool paused)> handler) { onPause_ = std::move(handler); }

 private:
  Window() = default;
  bool TryOpen(const WindowSettings& settings, VideoMode mode);
  void FitToDisplay();
  void UpdateSize();
  void SetPaused(bool paused);

  VideoMode mode_ = VideoMode::None;
  unsigned int subsystems_ = 0;
  SDL_Window* window_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool paused_ = false;
  std::function<void(bool)> onFocus_;
  std::function<void(bool)> onPause_;
};

}  // namespace engine
