#pragma once
// The command line of the game. The engine's flags:
//   --data-dir DIR      persistent data folder
//   --assets DIR        shipped resources folder instead of the executable's
//                       own (may be repeated; first wins)
//   --lang LANGUAGE     language name or locale instead of the system's
//   --window WxH        window or headless screen size in pixels
//   --headless          no visible window (off-screen GL when available)
//   --draw-every-frame  headless: draw every frame, not only those pictured
//   --frames N          stop after N frames
//   --script FILE       drive the game from a script
//   --screenshot FILE   write the last frame as a PNG on exit
//   --print-tree        print the active objects when the run ends
//   --verbose           every log line on standard error, not only problems
// The game adds its own flags (GameFlag); anything else is an error.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Window.h"

namespace engine {

// A flag the game declares: one entry in its list makes the flag known,
// listed by --help and kept in LaunchOptions::gameFlags.
struct GameFlag {
  std::string name;       // "--level"
  std::string valueName;  // "C:L"; empty for a flag that takes no value
  std::string help;
  // What is wrong with a value, or an empty text; none: any value goes.
  std::function<std::string(const std::string& value)> check;
};

struct LaunchOptions {
  std::optional<std::filesystem::path> dataDir;
  std::vector<std::filesystem::path> assets;
  std::string language;  // empty: the system's
  int width = Screen::DEFAULT_WIDTH;
  int height = Screen::DEFAULT_HEIGHT;
  bool sizeGiven = false;  // --window: that size exactly, whatever the display
  bool headless = false;
  bool drawEveryFrame = false;
  std::optional<int> frames;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> screenshot;
  bool printTree = false;
  bool verbose = false;
  // The game's flags that were given, by name, with their values (empty for
  // a flag without value).
  std::map<std::string, std::string, std::less<>> gameFlags;

  // A headless run that can take no picture (no screenshot, no script that
  // might ask for one) needs no GL, whose software renderer costs more
  // memory than the whole game.
  VideoMode video() const {
    if (!headless) return VideoMode::Window;
    return screenshot || script || drawEveryFrame ? VideoMode::Offscreen : VideoMode::None;
  }
  WindowSettings Window(std::string title) const { return {std::move(title), width, height, video(), !sizeGiven}; }
  // The value of a game flag; nothing when it was not given.
  std::optional<std::string> GameFlagValue(std::string_view name) const;
};

struct LaunchParse {
  std::optional<LaunchOptions> options;  // nothing: stop with exitCode
  std::string message;                   // help text or what was wrong, for the terminal
  int exitCode = 0;                      // 0 after --help, USAGE_ERROR for a bad command line
};

// The conventional exit status of a command used wrongly.
inline constexpr int USAGE_ERROR = 2;

LaunchParse ParseLaunchOptions(int argc, const char* const* argv, std::span<const GameFlag> gameFlags = {});

}  // namespace engine
