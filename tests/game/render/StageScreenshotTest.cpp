// The pour stage drawn by the real renderer at four moments, compared with
// reference pictures, on the 720×1280 screen it is laid out for and on a
// tall phone and a landscape window. BRIMBLE_WRITE_REFERENCE=1 writes them
// anew; look at them before keeping them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "ColourShares.h"
#include "WindowShape.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "testing/TestSupport.h"
#include "testing/game/PourFixture.h"
#include "testing/render/RenderTestSupport.h"

using render_test::ColourShares;
using render_test::SharesOf;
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
    pour_fixture::SkipDailyReward();
  }
  void TearDown() override {
    if (renderer) renderer->graphics.reset();
  }

  virtual WindowShape screen() const { return {"720x1280", 720, 1280}; }

  void ExpectLooksLikeReference(const std::string& name) {
    render_test::ExpectLooksLikeReference(renderer->Screen(),
                                          testing_support::SourceDir() / "tests/game/render/reference", name);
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

// Holding on past the limit bursts the pump's jar: a splash, a flash and a
// spray in the player's liquid (strawberry here) over the failed background,
// not a grey screen with a few drops, while the drops fly and fall; the
// shape's outline stays as it was.
TEST_F(StageScreenshot, Burst) {
  UserData::Instance().SetCurrentWater(4);
  pour_fixture::StartLevel(game, 2);
  PopupIngame* session = game.session();
  const engine::Color liquid = session->listMaterials.at(4)->GetColor("_Color");
  // The spray's own draws, whatever ran in this process before.
  for (auto* emitter : session->liquidExplode->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    emitter->SetRandomSeed(7);
  }
  game.FingerDown();
  ASSERT_TRUE(game.FramesUntil([&] { return session->isDown == PopupIngame::POINTER_UP; }, 1200)) << "no burst";
  auto expectColourful = [&](const char* when) {
    const ColourShares shares = SharesOf(renderer->Screen(), liquid);
    // The burst of a hundred small drops on grey: 2 % and 94 %.
    EXPECT_GT(shares.liquid, 0.125) << when << ": the liquid's colour covers an eighth of the screen at least";
    EXPECT_LT(shares.grey, 2.0 / 3) << when << ": grey covers less than two thirds of the screen";
  };
  game.Frames(18);
  expectColourful("0.3 s into the burst");
  ExpectLooksLikeReference("burst");
  game.Frames(36);
  ASSERT_EQ(game.Screen(Brimble::POPUP_FAILED), nullptr) << "the burst is still on";
  expectColourful("0.9 s into the burst");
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
