// The pour stage drawn by the real renderer at four moments, compared with
// reference pictures, on the 720×1280 screen it is laid out for and on a
// tall phone and a landscape window. BRIMBLE_WRITE_REFERENCE=1 writes them
// anew; look at them before keeping them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/render/Graphics.h"
#include "testing/TestSupport.h"
#include "testing/game/PourFixture.h"
#include "WindowShape.h"
#include "testing/render/RenderTestSupport.h"

using render_test::WindowShape;
using testing_support::GameHarness;

namespace {

constexpr const char* HINT_BUTTON = "Game/Canvas/Popups/Popup Ingame/Stage/Hint";

class StageScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string whyNot;
    const WindowShape shape = screen();
    renderer = render_test::OpenOffscreen(game.world(), shape.width, shape.height, whyNot);
    if (!renderer) GTEST_SKIP() << whyNot;
    game.Start();
    // Not the day's first session, so the daily reward stays off the stage.
    UserData& user = UserData::Instance();
    user.lastDate = UserData::GetNow();
    user.numSessionInDay = 1;
  }
  void TearDown() override {
    if (renderer) renderer->graphics.reset();
  }

  virtual WindowShape screen() const { return {"720x1280", 720, 1280}; }

  void ExpectLooksLikeReference(const std::string& name) {
    render_test::ExpectLooksLikeReference(renderer->Screen(), testing_support::SourceDir() / "tests/game/render/reference", name);
  }

  // A new player's first level: the outline, the gauge, the faucet, the
  // tutorial hand and the hint picture of the perfect pile.
  void ShowTutorialStart() {
    pour_fixture::StartLevel(game, 1, /*tutorialCompleted=*/false);
    game.Frames(40);
  }

  void ShowMidPour() {
    pour_fixture::StartLevel(game, 2);
    game.Hold(3.5f);
    game.Seconds(2);
  }

  GameHarness game;
  std::optional<render_test::OffscreenRenderer> renderer;
};

class StageScreenshotAtShape : public StageScreenshot, public ::testing::WithParamInterface<WindowShape> {
 protected:
  WindowShape screen() const override { return GetParam(); }
};

}  // namespace

TEST_F(StageScreenshot, TutorialStart) {
  ShowTutorialStart();
  ExpectLooksLikeReference("tutorial_start");
}

TEST_F(StageScreenshot, MidPour) {
  ShowMidPour();
  ExpectLooksLikeReference("mid_pour");
}

// Level 2 (the easy variant the game starts on) overflows after 6.45 s of
// filling and bursts after a 9.4 s hold.
TEST_F(StageScreenshot, Overflow) {
  pour_fixture::StartLevel(game, 2);
  game.Hold(8);
  game.Seconds(7.6f);  // about 6.9 s of filling, still pouring
  ExpectLooksLikeReference("overflow");
}

TEST_F(StageScreenshot, HintShown) {
  UserData::Instance().totalHint = 1;
  pour_fixture::StartLevel(game, 3);
  ASSERT_TRUE(game.Tap(HINT_BUTTON));
  game.Frames(30);
  ExpectLooksLikeReference("hint_shown");
}

// The same stage on other windows: the play area whole and as large as the
// window allows, the title band and the hint button at the screen's edges,
// landscape pillar-boxed.
TEST_P(StageScreenshotAtShape, TutorialStart) {
  ShowTutorialStart();
  ExpectLooksLikeReference(std::string("tutorial_start_") + GetParam().name);
}

TEST_P(StageScreenshotAtShape, MidPour) {
  ShowMidPour();
  ExpectLooksLikeReference(std::string("mid_pour_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Windows, StageScreenshotAtShape,
                         ::testing::Values(WindowShape{"500x1100", 500, 1100}, WindowShape{"1280x720", 1280, 720}),
                         render_test::ShapeName);
