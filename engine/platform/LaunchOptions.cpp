#include "engine/platform/LaunchOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>

namespace engine {
namespace {

constexpr int MAX_SIDE = 16384;

// "720x1280" → width and height, each 1 to MAX_SIDE.
std::string ParseSize(const std::string& text, int& width, int& height) {
  std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return "expected WIDTHxHEIGHT, got \"" + text + "\"";
  auto number = [](std::string_view digits, int& value) {
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() && value >= 1 && value <= MAX_SIDE;
  };
  std::string_view all = text;
  int w = 0, h = 0;
  if (!number(all.substr(0, x), w) || !number(all.substr(x + 1), h)) {
    return "expected WIDTHxHEIGHT with sides of 1 to " + std::to_string(MAX_SIDE) + ", got \"" + text + "\"";
  }
  width = w;
  height = h;
  return {};
}

}  // namespace

std::optional<std::string> LaunchOptions::GameArgument(std::string_view flag) const {
  for (std::size_t i = 0; i < gameArguments.size(); ++i) {
    std::string_view argument = gameArguments[i];
    if (argument == flag) {
      bool hasValue = i + 1 < gameArguments.size() && !gameArguments[i + 1].starts_with("--");
      return hasValue ? gameArguments[i + 1] : std::string();
    }
    if (argument.size() > flag.size() && argument.starts_with(flag) && argument[flag.size()] == '=') {
      return std::string(argument.substr(flag.size() + 1));
    }
  }
  return std::nullopt;
}

LaunchParse ParseLaunchOptions(int argc, const char* const* argv) {
  LaunchOptions options;
  CLI::App app{"Brimble"};
  app.allow_extras();
  std::string dataDir, window, script, screenshot;
  app.add_option("--data-dir", dataDir, "persistent data folder");
  app.add_option("--assets", options.assets, "shipped resources folder (may be repeated)")
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  app.add_option("--lang", options.language, "language name or locale");
  auto* windowOption = app.add_option("--window", window, "screen size in pixels, WIDTHxHEIGHT");
  app.add_flag("--headless", options.headless, "no visible window");
  int frames = 0;
  auto* framesOption = app.add_option("--frames", frames, "stop after N frames")->check(CLI::NonNegativeNumber);
  app.add_option("--script", script, "script file that drives the game");
  app.add_option("--screenshot", screenshot, "write the last frame to this PNG file");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    LaunchParse failed;
    failed.exitCode = error.get_exit_code();
    failed.message = failed.exitCode == 0 ? app.help() : std::string(error.what()) + "\n" + app.help();
    return failed;
  }
  if (*windowOption) {
    if (std::string problem = ParseSize(window, options.width, options.height); !problem.empty()) {
      return {std::nullopt, "--window: " + problem, 1};
    }
  }
  if (*framesOption) options.frames = frames;
  if (!dataDir.empty()) options.dataDir = dataDir;
  if (!script.empty()) options.script = script;
  if (!screenshot.empty()) options.screenshot = screenshot;
  options.gameArguments = app.remaining();
  return {std::move(options), {}, 0};
}

}  // namespace engine
