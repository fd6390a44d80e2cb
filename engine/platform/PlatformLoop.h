#pragma once
// Runs the engine's frames on the platform. Each frame, before the World
// steps (so before any BeginFrame hook such as the UI's events):
//   Input::NewFrame, the window's events, the script's next command, web requests.
// Focus and pause changes go to the World's behaviours; preferences are saved
// when the application loses focus, pauses or quits. In a window the loop
// keeps to Time::targetFrameRate() (in the browser, to its animation frames:
// Run never returns there); headless it runs as fast as it can and
// has only the frames that are looked at drawn to the screen: those a
// script's screenshot shows and the last one, which the closing screenshot
// shows (World::FrameIsSeen), unless told no closing picture is taken.
// Every other frame runs the same logic.
#include <memory>
#include <optional>

#include "engine/platform/ScriptRunner.h"

namespace engine {

class Window;
class World;

class PlatformLoop {
 public:
  PlatformLoop(World& world, Window& window);
  ~PlatformLoop();
  PlatformLoop(const PlatformLoop&) = delete;
  PlatformLoop& operator=(const PlatformLoop&) = delete;

  // A headless run ends when its script has run out; a window stays open.
  void SetScript(std::unique_ptr<ScriptRunner> script) { script_ = std::move(script); }
  void SetFrameLimit(std::optional<int> frames) { frameLimit_ = frames; }
  // Headless runs draw every frame again (a window always does).
  void SetDrawEveryFrame(bool draw) { drawEveryFrame_ = draw; }
  // Whether a headless run's last frame is looked at (a closing screenshot).
  void SetLastFrameLookedAt(bool lookedAt) { lastFrameLookedAt_ = lookedAt; }

  // One frame; false once the loop is over (quit, frame limit, script done
  // headless or failed). The World has been told of the quit by then.
  bool RunFrame();
  // Frames until the loop is over: 0, or 1 when the script failed.
  int Run();
  int framesRun() const { return framesRun_; }

 private:
  // Whether the loop is over once `frames` frames have run.
  bool ShouldEnd(int frames) const;
  bool FrameIsLookedAt() const;
  void End();

  World& world_;
  Window& window_;
  std::unique_ptr<ScriptRunner> script_;
  std::optional<int> frameLimit_;
  int framesRun_ = 0;
  bool ended_ = false;
  bool drawEveryFrame_ = false;
  bool lastFrameLookedAt_ = true;
};

}  // namespace engine
