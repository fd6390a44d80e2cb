/*
 * Runs the game frame by frame for a test. The input calls open a new input frame, inject their
 * event and then step the world once, so the event is there for that frame's logic. Step sets
 * drawn_, which the world's seen filter reads during the frame, and enclosingCalls_ keeps calls
 * nested in a longer one from drawing. Content has to be added first, then Start builds the scene
 * that controller(), session() and the screen lookups depend on.
 */
#include "testing/game/GameHarness.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Image.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "game/GameSetup.h"
#include "game/gameplay/PopupIngame.h"
#include "game/shell/Brimble.h"
#include "game/shell/PopupBase.h"

namespace testing_support {

GameHarness::GameHarness() {
  // State left by an earlier game in the same process would otherwise carry over into this one.
  ForgetGameProcessState();
  engine::Application::SetPersistentDataPath(data_.path());
  engine::Resources::SetRoots({content_.path(), SourceDir() / "assets", BRIMBLE_GENERATED_DIR});
  engine::Screen::SetSize(720, 1280);
  // Sound keeps the World's time, so a run is the same every time.
  engine::AudioDevice::UseNullBackend();
  InstallGame(world_);
  world_.SetSeenFilter([this] { return drawn_; });
}

GameHarness::~GameHarness() {
  // The scene goes with the world; what it left in process-wide state goes here.
  ForgetGameProcessState();
  // Runs before the members are destroyed, so the roots stop naming the content folder before it
  // is deleted.
  engine::Resources::SetRoots({"assets"});
}

void GameHarness::AddContent(std::string_view relativePath, std::string_view text) {
  WriteFile(content_ / relativePath, text);
}

void GameHarness::AddPicture(std::string_view resourcePath, int width, int height) {
  auto png = engine::EncodePng(engine::ImageData::Filled(width, height, 255, 255, 255, 255));
  WriteFile(content_ / (std::string(resourcePath) + ".png"),
            std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

void GameHarness::Start() {
  world_.scenes().LoadScene(GAME_SCENE);
  // The scene builds in the first frame; its objects start in the second.
  Frames(2);
  // A failed assertion leaves only Start, not the test; controller() would then dereference a null
  // pointer, so a caller must check for the failure before going on.
  ASSERT_NE(Brimble::instance, nullptr) << "the gameplay scene did not build";
}

void GameHarness::Step(bool last) {
  // Inside Hold the count is 1, so neither the press nor the last held frame is drawn, only the
  // release.
  drawn_ = last && enclosingCalls_ == 0;
  world_.Step();
  // A frame stepped on the world directly is drawn.
  drawn_ = true;
}

void GameHarness::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    engine::Input::NewFrame();
    Step(i == count - 1);
  }
}

bool GameHarness::FramesUntil(const std::function<bool()>& done, int limit) {
  for (int frame = 0; frame < limit; ++frame) {
    if (done()) return true;
    engine::Input::NewFrame();
    Step(false);
  }
  // Checked once more after the last frame: with a limit of 3, a condition that comes true in the
  // third frame still counts.
  return done();
}

// Rounds to the nearest frame: 1.25 s runs 75 frames, and 0.005 s runs none.
void GameHarness::Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }

void GameHarness::FingerDown() { FingerDownAt({engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f}); }

void GameHarness::FingerDownAt(engine::Vec2 pixel) {
  engine::Input::NewFrame();
  engine::Input::InjectTouchDown(pixel);
  Step(true);
}

void GameHarness::FingerUp() {
  engine::Input::NewFrame();
  engine::Input::InjectTouchUp();
  Step(true);
}

// For 2 s the press takes one frame and 119 more follow, so the release comes 120 frames after the
// press. A hold of zero still releases one frame after the press, as a negative count runs no
// frames.
void GameHarness::Hold(float seconds) {
  ++enclosingCalls_;
  FingerDown();
  // The finger went down in the frame above; it comes up `seconds` later.
  Frames(static_cast<int>(std::lround(seconds * 60)) - 1);
  --enclosingCalls_;
  FingerUp();
}

// Press and release take a frame each, so the game sees the key down for one whole frame.
void GameHarness::BackKey() {
  engine::Input::NewFrame();
  engine::Input::InjectKey(engine::KeyCode::Escape, true);
  Step(false);
  engine::Input::NewFrame();
  engine::Input::InjectKey(engine::KeyCode::Escape, false);
  Step(true);
}

bool GameHarness::Tap(std::string_view path) {
  engine::Input::NewFrame();
  // Goes straight to the event system, not through injected touches; the frame below runs even
  // when nothing took the tap.
  bool taken = engine::EventSystem::Current()->Tap(path);
  Step(true);
  return taken;
}

Brimble& GameHarness::controller() const { return *Brimble::instance; }

PopupIngame* GameHarness::session() const { return PopupIngame::Current(); }

PopupBase* GameHarness::Screen(int popupType) const { return controller().GetPopup(popupType, false); }

bool GameHarness::IsShown(int popupType) const {
  PopupBase* screen = Screen(popupType);
  return screen && screen->gameObject()->activeInHierarchy();
}

}  // namespace testing_support
