// The pumped pile as a player sees it: liquid rising in the jar beside the
// faucet, never drawn over the picture being filled, at every window shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "WindowShape.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "game/gameplay/PopupIngame.h"
#include "game/record/UserData.h"
#include "game/shell/CaroLoop.h"
#include "testing/TestSupport.h"
#include "testing/game/GameHarness.h"
#include "testing/game/PourFixture.h"
#include "testing/game/ScreenRect.h"
#include "testing/render/RenderTestSupport.h"

using render_test::WindowShape;
using testing_support::GameHarness;

namespace {

struct PixelBox {
  int x0, y0, x1, y1;  // from the lower left, as the screen is read; exclusive ends
};

PixelBox BoxOf(GameHarness& game, const std::string& element) {
  engine::GameObject* object = game.session()->gameObject()->Find("Stage/" + element);
  EXPECT_NE(object, nullptr) << element;
  if (!object) return {0, 0, 0, 0};
  const engine::Rect r = testing_support::OnScreen(*object);
  return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.xMax()), static_cast<int>(r.yMax())};
}

// Pixels inside `box` that differ between two pictures of the screen.
int Changed(const render_test::Image& before, const render_test::Image& after, PixelBox box) {
  int changed = 0;
  for (int y = std::max(box.y0, 0); y < std::min(box.y1, before.height); ++y) {
    for (int x = std::max(box.x0, 0); x < std::min(box.x1, before.width); ++x) {
      const engine::Color32 a = before.At(x, y), b = after.At(x, y);
      changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
    }
  }
  return changed;
}

class PumpJar : public ::testing::TestWithParam<WindowShape> {
 protected:
  void SetUp() override {
    std::string whyNot;
    renderer = render_test::OpenOffscreen(game.world(), GetParam().width, GetParam().height, whyNot);
    if (!renderer) GTEST_SKIP() << whyNot;
    pour_fixture::AddContent(game);
    game.Start();
    pour_fixture::SkipDailyReward();
  }
  void TearDown() override {
    if (renderer) renderer->graphics.reset();
  }

  GameHarness game;
  std::optional<render_test::OffscreenRenderer> renderer;
};

}  // namespace

// Level 1 bursts after a 10 s hold: 9.9 s is the fullest pile there is.
TEST_P(PumpJar, TheFullestPileStaysInItsJarAndOffThePicture) {
  pour_fixture::StartLevel(game, 1);
  // The background's pattern scrolls behind the picture: held still, any
  // change in the picture's box is the pile's.
  ASSERT_NE(CaroLoop::instance, nullptr);
  CaroLoop::instance->SetEnabled(false);
  game.Frames(60);
  const render_test::Image empty = renderer->Screen();
  game.FingerDown();
  game.Seconds(9.9f);
  ASSERT_EQ(game.session()->isDown, PopupIngame::POINTER_DOWN) << "the hold burst early";
  const render_test::Image full = renderer->Screen();

  const PixelBox jar = BoxOf(game, "Jar");
  const int jarPixels = (jar.x1 - jar.x0) * (jar.y1 - jar.y0);
  EXPECT_GT(Changed(empty, full, jar), jarPixels / 3) << "the pile should fill most of the jar";
  EXPECT_EQ(Changed(empty, full, BoxOf(game, "Outline")), 0) << "the pile shows over the picture";
}

INSTANTIATE_TEST_SUITE_P(Windows, PumpJar,
                         ::testing::Values(WindowShape{"720x1280", 720, 1280}, WindowShape{"500x1100", 500, 1100},
                                           WindowShape{"1280x720", 1280, 720}),
                         render_test::ShapeName);
