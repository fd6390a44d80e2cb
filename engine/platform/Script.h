#pragma once
// Scripts that drive the game for tests and QA, one command a line:
//   wait SECONDS        let time pass
//   down / up           a finger at the screen centre goes down / up
//   hold SECONDS        down, then up that much later
//   tap PATH            click the UI element at that object path (the rest of the line)
//   key back            press and release the back key
//   screenshot FILE     write the current frame to a PNG file
//   tree [PATH]         print the active objects (below PATH) and which take a click
//   quit                ask the application to end
// Empty lines and lines starting with '#' are skipped.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScriptCommand {
  enum class Kind { Wait, Down, Up, Hold, Tap, KeyBack, Screenshot, Tree, Quit };
  Kind kind = Kind::Wait;
  float seconds = 0;     // wait, hold
  std::string argument;  // tap, tree: the path; screenshot: the file
  int line = 0;          // from 1
};

struct Script {
  std::string name;  // the file, for messages
  std::vector<ScriptCommand> commands;

  bool TakesScreenshots() const;
};

struct ScriptParse {
  std::optional<Script> script;
  // Every line that could not be read, one per line: "run.txt:3: unknown command \"jump\"".
  std::string errors;
};

ScriptParse ParseScript(std::string_view text, std::string name);
ScriptParse LoadScript(const std::filesystem::path& file);

}  // namespace engine
