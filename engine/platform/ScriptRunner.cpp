/*
 * Plays a script against the running game, turning its commands into injected input, handler calls
 * and waiting. Step is meant to be called once a frame and does the first thing due: count down a
 * wait, let go of what an earlier command pressed, or run the next command. Once a command has
 * failed, no later one runs.
 */
#include "engine/platform/ScriptRunner.h"

#include <cmath>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {

Vec2 ScreenCentre() { return {Screen::width() * 0.5f, Screen::height() * 0.5f}; }

}  // namespace

ScriptRunner::ScriptRunner(Script script, Handlers handlers, int framesPerSecond)
    : script_(std::move(script)), handlers_(std::move(handlers)), framesPerSecond_(framesPerSecond) {
  ENGINE_ASSERT(framesPerSecond > 0, "ScriptRunner needs a positive frame rate");
}

int ScriptRunner::Frames(float seconds) const {
  return static_cast<int>(std::lround(static_cast<double>(seconds) * framesPerSecond_));
}

void ScriptRunner::Step() {
  if (failed()) return;
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  // What a hold or a key press left to do takes this frame.
  if (pending_ != Pending::None) {
    pending_ == Pending::TouchUp ? Input::InjectTouchUp() : Input::InjectKey(KeyCode::Escape, false);
    pending_ = Pending::None;
    return;
  }
  // A wait of no frames gives its frame to the next command.
  while (next_ < script_.commands.size()) {
    const ScriptCommand& command = script_.commands[next_++];
    Run(command);
    bool zeroWait = command.kind == ScriptCommand::Kind::Wait && Frames(command.seconds) == 0;
    if (!zeroWait) break;
  }
}

// Looks ahead by the same rules as Step, without changing anything: a wait or a pending release
// takes the next frame, and waits of no frames are passed over. A change to Step's order has to be
// made here too.
bool ScriptRunner::ScreenshotNext() const {
  if (failed() || waitFrames_ > 0 || pending_ != Pending::None) return false;
  for (std::size_t i = next_; i < script_.commands.size(); ++i) {
    const ScriptCommand& command = script_.commands[i];
    if (command.kind == ScriptCommand::Kind::Screenshot) return true;
    if (command.kind != ScriptCommand::Kind::Wait || Frames(command.seconds) != 0) return false;
  }
  return false;
}

void ScriptRunner::Run(const ScriptCommand& command) {
  using Kind = ScriptCommand::Kind;
  switch (command.kind) {
    case Kind::Wait:
      // This frame is the wait's first.
      waitFrames_ = std::max(0, Frames(command.seconds) - 1);
      break;
    case Kind::Down: Input::InjectTouchDown(ScreenCentre()); break;
    case Kind::Up: Input::InjectTouchUp(); break;
    case Kind::Hold:
      Input::InjectTouchDown(ScreenCentre());
      // The release follows once the count is used up: for 30 frames, the press is in frame 1,
      // frames 2 to 30 wait and the finger lifts in frame 31. A hold of no frames lifts in the
      // next one.
      waitFrames_ = std::max(0, Frames(command.seconds) - 1);
      pending_ = Pending::TouchUp;
      break;
    case Kind::KeyBack:
      Input::InjectKey(KeyCode::Escape, true);
      // The release waits for the next frame, so the key is held during the frame that sees it go
      // down.
      pending_ = Pending::KeyUp;
      break;
    case Kind::Tap: return Call(command, "tap", handlers_.tap, command.argument);
    case Kind::Screenshot:
      return Call(command, "screenshot", handlers_.screenshot, std::filesystem::path(command.argument));
    case Kind::Tree: return Call(command, "tree", handlers_.tree, command.argument);
    case Kind::Quit: Application::Quit(); break;
  }
}

// A handler returns what went wrong, or an empty text on success. One that was not set fails the
// script instead of skipping the command.
template <class Handler, class Argument>
void ScriptRunner::Call(const ScriptCommand& command, std::string_view name, const Handler& handler,
                        const Argument& argument) {
  if (!handler) return Fail(command, std::string(name) + ": this run cannot do that");
  if (std::string problem = handler(argument); !problem.empty()) Fail(command, std::string(name) + ": " + problem);
}

void ScriptRunner::Fail(const ScriptCommand& command, std::string message) {
  // Gives messages the form "run.txt:3: tap: ...", with the script's name and the line of the
  // command.
  error_ = script_.name + ":" + std::to_string(command.line) + ": " + message;
  LogError("Script: " + error_);
}

}  // namespace engine
