#pragma once
// Plays a Script through injected input, one command per frame. Time is
// counted in frames at a fixed rate (60 by default), so a headless run on the
// manual clock repeats to the frame: "wait 1" spends 60 frames, "hold 0.5"
// lifts the finger 30 frames after it went down.
//
// Call Step() once per frame, after Input::NewFrame() and the event pump, so
// that the frame's game code sees what the command did.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/Script.h"

namespace engine {

class ScriptRunner {
 public:
  // Each returns what went wrong, or an empty text.
  struct Handlers {
    // Clicks the UI element at the object path.
    std::function<std::string(std::string_view path)> tap;
    // Writes the current frame.
    std::function<std::string(const std::filesystem::path& file)> screenshot;
    // Prints the objects below the path (every root when it is empty).
    std::function<std::string(std::string_view path)> tree;
  };

  ScriptRunner(Script script, Handlers handlers, int framesPerSecond = 60);

  void Step();
  // Every command ran, or one failed.
  bool finished() const {
    return failed() || (next_ >= script_.commands.size() && waitFrames_ == 0 && pending_ == Pending::None);
  }
  bool failed() const { return !error_.empty(); }
  // Whether the next Step() writes a screenshot, which shows the frame run
  // between now and then: that frame has to be drawn.
  bool ScreenshotNext() const;
  // "run.txt:4: tap: \"Menu\" has no child \"Play\"; …"; empty while all is well.
  const std::string& error() const { return error_; }

 private:
  enum class Pending { None, TouchUp, KeyUp };

  void Run(const ScriptCommand& command);
  // Runs a handler; a missing one or its problem fails the script.
  template <class Handler, class Argument>
  void Call(const ScriptCommand& command, std::string_view name, const Handler& handler, const Argument& argument);
  void Fail(const ScriptCommand& command, std::string message);
  int Frames(float seconds) const;

  Script script_;
  Handlers handlers_;
  int framesPerSecond_;
  std::size_t next_ = 0;
  int waitFrames_ = 0;  // frames still to spend before the next action
  Pending pending_ = Pending::None;
  std::string error_;
};

}  // namespace engine
