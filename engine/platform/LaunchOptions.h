#pragma once
// The command line of the game:
//   --data-dir DIR      persistent data folder
//   --assets DIR        shipped resources folder (may be repeated; first wins)
//   --lang LANGUAGE     language name or locale instead of the system's
//   --window WxH        window or headless screen size in pixels
//   --headless          no visible window (off-screen GL when available)
//   --frames N          stop after N frames
//   --script FILE       drive the game from a script
//   --screenshot FILE   write the last frame as a PNG on exit
// Anything else is kept, in order, for the game ("--level 1:1").
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Window.h"

namespace engine {

struct LaunchOptions {
  std::optional<std::filesystem::path> dataDir;
  std::vector<std::filesystem::path> assets;
  std::string language;  // empty: the system's
  int width = Screen::DEFAULT_WIDTH;
  int height = Screen::DEFAULT_HEIGHT;
  bool headless = false;
  std::optional<int> frames;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> screenshot;
  std::vector<std::string> gameArguments;

  VideoMode video() const { return headless ? VideoMode::Offscreen : VideoMode::Window; }
  WindowSettings Window(std::string title) const { return {std::move(title), width, height, video()}; }

  // The value after a game flag: "--level 1:1" or "--level=1:1"; nothing
  // when the flag is absent, an empty text when it has no value.
  std::optional<std::string> GameArgument(std::string_view flag) const;
};

struct LaunchParse {
  std::optional<LaunchOptions> options;  // nothing: stop with exitCode
  std::string message;  // help text or what was wrong, for the terminal
  int exitCode = 0;
};

LaunchParse ParseLaunchOptions(int argc, const char* const* argv);

}  // namespace engine
