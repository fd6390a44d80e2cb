/*
 * Turns argv into a LaunchParse by registering the engine's flags and then the caller's on one
 * CLI11 parser. Size, frame count, script, screenshot and data folder are first read as text and
 * moved into LaunchOptions only after the whole parse has succeeded, so what was not given keeps
 * its default or stays unset. Help and usage errors raised while parsing come back as a message
 * and an exit code without options.
 */
#include "engine/platform/LaunchOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <deque>
#include <limits>

namespace engine {
namespace {

constexpr int MAX_SIDE = 16384;

// "720x1280" → width and height, each 1 to MAX_SIDE.
std::string ParseSize(const std::string& text, int& width, int& height) {
  std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return "expected WIDTHxHEIGHT, got \"" + text + "\"";
  // The number must fill its whole part: from_chars stops at the first character it cannot use, so
  // "720x1280x2" fails because its second part "1280x2" ends early. An empty part or an
  // overflowing number gives an error, and "-5" parses but falls below 1.
  auto number = [](std::string_view digits, int& value) {
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() && value >= 1 && value <= MAX_SIDE;
  };
  std::string_view all = text;
  int w = 0, h = 0;
  if (!number(all.substr(0, x), w) || !number(all.substr(x + 1), h)) {
    return "expected WIDTHxHEIGHT with sides of 1 to " + std::to_string(MAX_SIDE) + ", got \"" + text + "\"";
  }
  // Written only once both sides are good, so a failed parse leaves the caller's values untouched.
  width = w;
  height = h;
  return {};
}

// Accepts 0, and rejects empty text, trailing characters, negative numbers and anything beyond
// int. The std::stoi after the parse relies on this.
std::string FramesProblem(const std::string& text) {
  int frames = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frames);
  if (error == std::errc() && end == text.data() + text.size() && frames >= 0) return {};
  return "expected a number of frames from 0 to " + std::to_string(std::numeric_limits<int>::max()) + ", got \"" +
         text + "\"";
}

std::string ProgramName(int argc, const char* const* argv) {
  // argv may be empty or start with null, so the name used in help and error texts has a fallback.
  return argc > 0 && argv[0] ? std::filesystem::path(argv[0]).filename().string() : std::string("brimble");
}

}  // namespace

// The name is looked up exactly as it was declared, dashes included ("--level"). A flag without a
// value that was given yields an empty string, which differs from nullopt. The map's std::less<>
// lets a string_view be searched for without building a string.
std::optional<std::string> LaunchOptions::GameFlagValue(std::string_view name) const {
  auto it = gameFlags.find(name);
  if (it == gameFlags.end()) return std::nullopt;
  return it->second;
}

LaunchParse ParseLaunchOptions(int argc, const char* const* argv, std::span<const GameFlag> gameFlags) {
  LaunchOptions options;
  const std::string program = ProgramName(argc, argv);
  CLI::App app{"Brimble", program};
  std::string dataDir, window, script, screenshot, frames;
  app.add_option("--data-dir", dataDir, "persistent data folder (save file, preferences, log)")->type_name("DIR");
  // Each --assets takes exactly one folder, so a word after it is not swallowed as another.
  // Repeats are all kept in the order given, which the search order depends on.
  app.add_option("--assets", options.assets, "shipped resources folder instead of the game's own (may be repeated)")
      ->type_name("DIR")
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  app.add_option("--lang", options.language, "language name or locale instead of the system's")->type_name("CODE");
  auto* windowOption = app.add_option("--window", window, "screen size in pixels")
                           ->type_name("WxH")
                           ->check(CLI::Validator(
                               [](const std::string& text) {
                                 // The check only wants the verdict, so the sizes go into
                                 // throwaways. To CLI11 an empty result means valid, and any other
                                 // text is the error it reports.
                                 int width = 0, height = 0;
                                 return ParseSize(text, width, height);
                               },
                               ""));
  app.add_flag("--headless", options.headless, "no visible window");
  app.add_flag("--draw-every-frame", options.drawEveryFrame,
               "headless: draw every frame as a window does, not only those a picture is taken of");
  auto* framesOption = app.add_option("--frames", frames, "stop after N frames")
                           ->type_name("N")
                           ->check(CLI::Validator(FramesProblem, ""));
  app.add_option("--script", script, "script file that drives the game")->type_name("FILE");
  app.add_option("--screenshot", screenshot, "write the last frame to this PNG file")->type_name("FILE");
  app.add_flag("--print-tree", options.printTree, "print the active objects when the run ends");
  app.add_flag("--verbose", options.verbose, "every log line on standard error, not only warnings and errors");

  // Values of the game's flags; a deque keeps each one where CLI11 writes it.
  std::deque<std::string> values;
  // Runs parallel to `values`: entry i of both belongs to game flag i. That is why a flag without
  // a value still adds an empty string there.
  std::vector<std::pair<std::string, CLI::Option*>> given;
  for (const GameFlag& flag : gameFlags) {
    CLI::Option* option = nullptr;
    if (flag.valueName.empty()) {
      option = app.add_flag(flag.name, flag.help);
      values.emplace_back();
    } else {
      option = app.add_option(flag.name, values.emplace_back(), flag.help)->type_name(flag.valueName);
      if (flag.check) option->check(CLI::Validator(flag.check, ""));
    }
    given.emplace_back(flag.name, option);
  }

  // CLI11's help request and its unknown-argument error both derive from ParseError, so their
  // handlers have to come before the general one or they would never be reached.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {std::nullopt, app.help(), 0};
  } catch (const CLI::ExtrasError& error) {
    // Unknown flags and typos: say which, and what is known.
    return {std::nullopt, std::string(error.what()) + "\n\n" + app.help(), USAGE_ERROR};
  } catch (const CLI::ParseError& error) {
    return {std::nullopt, std::string(error.what()) + "\nRun " + program + " --help for the flags.", USAGE_ERROR};
  }
  if (*windowOption) {
    // The result can be ignored, since the option's check has already accepted this same text.
    ParseSize(window, options.width, options.height);
    options.sizeGiven = true;
  }
  if (*framesOption) options.frames = std::stoi(frames);
  // An empty path counts as not given and leaves the option unset.
  if (!dataDir.empty()) options.dataDir = dataDir;
  if (!script.empty()) options.script = script;
  if (!screenshot.empty()) options.screenshot = screenshot;
  for (std::size_t i = 0; i < given.size(); ++i) {
    // An Option converts to true when it appeared on the command line, so flags that were left out
    // get no entry at all.
    if (*given[i].second) options.gameFlags[given[i].first] = values[i];
  }
  return {std::move(options), {}, 0};
}

}  // namespace engine
