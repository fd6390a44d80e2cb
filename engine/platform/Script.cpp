/*
 * Turns script text into a list of commands, line by line. ParseScript trims and numbers the
 * lines, and ParseLine gives back either a command or a complaint. All complaints are gathered
 * before giving up, and a single one is enough to withhold the script, so a partly understood
 * script does not run. LoadScript only adds reading the file.
 */
#include "engine/platform/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <variant>

#include "engine/io/Files.h"

namespace engine {
namespace {

using Kind = ScriptCommand::Kind;

// Waits longer than a day are typing mistakes, not tests.
constexpr float MAX_SECONDS = 86400;

// The carriage return is included so that files with Windows line ends parse the same. Text of
// nothing but blanks becomes empty.
std::string_view Trim(std::string_view text) {
  std::size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

std::optional<float> ParseSeconds(std::string_view text) {
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan". A NaN would slip through both range comparisons, so
  // isfinite has to catch it. "1.5s" fails because the s is left over.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0 ||
      value > MAX_SECONDS) {
    return std::nullopt;
  }
  return value;
}

// The line number stays 0 here; ParseScript fills it in.
ScriptCommand Command(Kind kind, float seconds = 0, std::string argument = {}) {
  ScriptCommand command;
  command.kind = kind;
  command.seconds = seconds;
  command.argument = std::move(argument);
  return command;
}

// The command of one line, or what is wrong with it.
std::variant<ScriptCommand, std::string> ParseLine(std::string_view line) {
  // Expects a trimmed line that is not empty. "tap Game/Popup Main Menu" splits at the first blank
  // into "tap" and "Game/Popup Main Menu", so object paths and file names may contain spaces
  // without quotes.
  std::size_t space = line.find_first_of(" \t");
  std::string_view word = line.substr(0, space);
  std::string_view rest = space == std::string_view::npos ? std::string_view() : Trim(line.substr(space));
  auto noArgument = [&](Kind kind) -> std::variant<ScriptCommand, std::string> {
    if (!rest.empty()) return std::string(word) + " takes no argument";
    return Command(kind);
  };
  auto timed = [&](Kind kind) -> std::variant<ScriptCommand, std::string> {
    std::optional<float> seconds = ParseSeconds(rest);
    if (!seconds) return std::string(word) + " needs SECONDS from 0 to 86400, got \"" + std::string(rest) + "\"";
    return Command(kind, *seconds);
  };
  // The argument goes into the command unchecked: whether the object or file exists can only be
  // known when the command runs.
  auto withText = [&](Kind kind, const char* what) -> std::variant<ScriptCommand, std::string> {
    if (rest.empty()) return std::string(word) + " needs " + what;
    return Command(kind, 0, std::string(rest));
  };
  if (word == "wait") return timed(Kind::Wait);
  if (word == "hold") return timed(Kind::Hold);
  if (word == "down") return noArgument(Kind::Down);
  if (word == "up") return noArgument(Kind::Up);
  if (word == "quit") return noArgument(Kind::Quit);
  if (word == "tap") return withText(Kind::Tap, "an object PATH");
  if (word == "screenshot") return withText(Kind::Screenshot, "a FILE");
  // The path is optional, so this skips withText, which would refuse an empty one.
  if (word == "tree") return Command(Kind::Tree, 0, std::string(rest));
  if (word == "key") {
    if (rest != "back") return "key knows only \"back\", got \"" + std::string(rest) + "\"";
    return Command(Kind::KeyBack);
  }
  return "unknown command \"" + std::string(word) + "\"";
}

}  // namespace

bool Script::TakesScreenshots() const {
  return std::any_of(commands.begin(), commands.end(),
                     [](const ScriptCommand& command) { return command.kind == ScriptCommand::Kind::Screenshot; });
}

ScriptParse ParseScript(std::string_view text, std::string name) {
  Script script{std::move(name), {}};
  std::string errors;
  // Counts blank and comment lines too, so that the numbers in messages match what an editor
  // shows.
  int number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    // Drops the line just taken together with its newline. After a last line, with or without a
    // newline, nothing is left and the loop ends.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    if (line.empty() || line.front() == '#') continue;
    auto parsed = ParseLine(line);
    if (auto* error = std::get_if<std::string>(&parsed)) {
      errors += script.name + ":" + std::to_string(number) + ": " + *error + "\n";
      // Carries on with the next line, so one run reports every mistake.
      continue;
    }
    ScriptCommand command = std::get<ScriptCommand>(std::move(parsed));
    command.line = number;
    script.commands.push_back(std::move(command));
  }
  // An empty text is no error: it gives a script without commands.
  if (!errors.empty()) return {std::nullopt, std::move(errors)};
  return {std::move(script), {}};
}

ScriptParse LoadScript(const std::filesystem::path& file) {
  std::optional<std::string> text = ReadWholeFile(file);
  if (!text) return {std::nullopt, file.string() + ": cannot read the script\n"};
  // The path doubles as the script's name and so prefixes each message.
  return ParseScript(*text, file.string());
}

}  // namespace engine
