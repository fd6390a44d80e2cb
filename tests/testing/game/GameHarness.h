#pragma once
// The real game, headless on the manual clock at 60 frames a second: the
// gameplay scene from the shipped templates, a fresh data folder, and extra
// content (level tables, pictures) in a folder searched before the shipped
// assets. Touches go through the platform's input and the UI event system.
// Every frame runs all its logic; a renderer attached to world() draws to the
// screen only the last frame of each call below, the one a test can look at
// afterwards (FramesUntil draws none: it cannot know its last frame ahead).
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/core/World.h"
#include "testing/TestSupport.h"

class Brimble;
class PopupIngame;
class PopupBase;

namespace testing_support {

class GameHarness {
 public:
  GameHarness();
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // Writes a content file (a level table, a template) before the game starts.
  void AddContent(std::string_view relativePath, std::string_view text);
  // An opaque w × h picture at a resource path (".png" is added).
  void AddPicture(std::string_view resourcePath, int width, int height);
  // Builds the gameplay scene; content added later is not seen by tables
  // already loaded.
  void Start();

  void Frames(int count);
  // Frames until `done` holds, checked before each; false when `limit` frames
  // pass first.
  bool FramesUntil(const std::function<bool()>& done, int limit);
  // Whole frames at 60 fps.
  void Seconds(float seconds);
  // A finger at the screen's centre, or at a pixel from its lower-left corner.
  void FingerDown();
  void FingerDownAt(engine::Vec2 pixel);
  void FingerUp();
  void Hold(float seconds);
  void BackKey();
  // Clicks the UI element at a scene path, as a script's "tap" does; false
  // when nothing there takes the click.
  bool Tap(std::string_view path);

  engine::World& world() { return world_; }
  Brimble& controller() const;
  PopupIngame* session() const;
  // The live screen in a slot, or nullptr.
  PopupBase* Screen(int popupType) const;
  // The screen exists and is on display.
  bool IsShown(int popupType) const;

  const TempDir& dataDir() const { return data_; }

 private:
  // One frame; the screen is drawn only when `last` and no enclosing call
  // has frames still to run.
  void Step(bool last);

  TempDir data_;
  TempDir content_;
  engine::World world_;
  bool drawn_ = true;
  int enclosingCalls_ = 0;
};

}  // namespace testing_support
