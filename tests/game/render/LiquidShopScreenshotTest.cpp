// The liquid shop drawn by the real renderer, compared with reference
// pictures in two languages and on three window shapes, and the liquid
// chosen there drawn in the next pour. BRIMBLE_WRITE_REFERENCE=1 writes the
// references anew; look at them before keeping them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ColourShares.h"
#include "Shot.h"
#include "WindowShape.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/Texture.h"
#include "game/content/DataManager.h"
#include "game/gameplay/PopupIngame.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"
#include "game/shell/CaroLoop.h"
#include "testing/TestSupport.h"
#include "testing/game/GameHarness.h"
#include "testing/game/PourFixture.h"
#include "testing/render/RenderTestSupport.h"

using render_test::WindowShape;
using testing_support::GameHarness;

namespace {

constexpr const char* SHOP_BUTTON = "Game/Canvas/Popups/Popup Main Menu/Bottom/ShopLiquid";

std::string TilePath(int id) {
  return "Game/Canvas/Popups/Popup Stores/Scroll View/Viewport/Content/Liquid " + std::to_string(id) + "/Background";
}

// A game on an off-screen window whose main menu is up and whose liquid
// shop is switched on.
class ShopWindow {
 public:
  explicit ShopWindow(const WindowShape& window) {
    std::string whyNot;
    renderer = render_test::OpenOffscreen(game.world(), window.width, window.height, whyNot);
    if (!renderer) skipped = whyNot;
  }
  ~ShopWindow() {
    if (renderer) renderer->graphics.reset();
  }
  ShopWindow(const ShopWindow&) = delete;
  ShopWindow& operator=(const ShopWindow&) = delete;

  void Start() {
    game.Start();
    pour_fixture::SkipDailyReward();
    game.Seconds(2.5f);
    UserData::Instance().SetShop_water_unlock(1);
  }
  void OpenShop() {
    ASSERT_TRUE(game.Tap(SHOP_BUTTON));
    game.Seconds(0.5f);
    ASSERT_TRUE(game.IsShown(Brimble::POPUP_SHOP_LIQUID));
  }

  GameHarness game;
  std::optional<render_test::OffscreenRenderer> renderer;
  std::string skipped;
};

class LiquidShopScreenshot : public ::testing::TestWithParam<render_test::Shot> {
 protected:
  void SetUp() override { engine::Application::SetLanguageOverride(GetParam().language); }
  void TearDown() override { engine::Application::SetLanguageOverride(""); }
};

engine::Color LiquidColour(int id) {
  char path[32];
  std::snprintf(path, sizeof path, "Materials/Liquid_%02d", id);
  auto material = engine::Resources::Load<engine::Material>(path);
  return material ? material->GetColor("_Color") : engine::Color{};
}

}  // namespace

// Four liquids owned, strawberry chosen: water and the other two open, the
// chosen one marked, the rest locked and dimmed.
TEST_P(LiquidShopScreenshot, Shop) {
  ShopWindow window(GetParam().window);
  if (!window.renderer) GTEST_SKIP() << window.skipped;
  window.Start();
  UserData& user = UserData::Instance();
  for (int id : {4, 6, 9}) user.ListWater()[id] = 1;
  user.SetCurrentWater(4);
  window.OpenShop();
  render_test::ExpectLooksLikeReference(window.renderer->Screen(),
                                        testing_support::SourceDir() / "tests/game/render/reference",
                                        std::string("liquid_shop_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Shots, LiquidShopScreenshot,
                         ::testing::Values(render_test::Shot{"en", "English", {"720x1280", 720, 1280}},
                                           render_test::Shot{"ru", "Russia", {"720x1280", 720, 1280}},
                                           render_test::Shot{"zh_500x1100", "Chinese", {"500x1100", 500, 1100}},
                                           render_test::Shot{"en_1280x720", "English", {"1280x720", 1280, 720}}),
                         render_test::ShotName);

// The liquid tapped in the shop is the colour that fills the shape in the
// next level, in place of water.
TEST(LiquidShopPour, TheLiquidChosenInTheShopFillsTheNextLevel) {
  for (int id : {4, 9}) {
    SCOPED_TRACE(id);
    ShopWindow window({"720x1280", 720, 1280});
    if (!window.renderer) GTEST_SKIP() << window.skipped;
    window.Start();
    UserData::Instance().ListWater()[id] = 1;
    window.OpenShop();
    ASSERT_TRUE(window.game.Tap(TilePath(id)));
    window.game.BackKey();
    window.game.Seconds(0.5f);
    ASSERT_TRUE(window.game.IsShown(Brimble::POPUP_MAIN_MENU));

    pour_fixture::StartLevel(window.game, 2);
    window.game.Seconds(0.5f);
    // The background's pattern is water-blue: what counts is the water the pour adds.
    const double waterBefore = render_test::SharesOf(window.renderer->Screen(), LiquidColour(1)).liquid;
    window.game.Hold(3.5f);
    window.game.Seconds(2);
    const render_test::Image screen = window.renderer->Screen();
    const double chosen = render_test::SharesOf(screen, LiquidColour(id)).liquid;
    const double water = render_test::SharesOf(screen, LiquidColour(1)).liquid - waterBefore;
    EXPECT_GT(chosen, 0.02) << "the chosen liquid covers a fiftieth of the screen at least";
    EXPECT_LT(water, chosen / 10) << "next to no water";
  }
}

// The drop a liquid shows in the shop has the hue of the material its pour
// is drawn with (a colourless liquid stays colourless).
TEST(LiquidShopPour, EveryLiquidPoursInTheColourOfItsPicture) {
  GameHarness game;
  game.Start();
  pour_fixture::SkipDailyReward();
  pour_fixture::StartLevel(game, 1);
  const std::vector<std::shared_ptr<engine::Material>>& materials = game.session()->listMaterials;
  const DataManager& data = DataManager::Instance();
  ASSERT_GE(data.GetTotalShopLiquid(), 12);
  for (int id = 1; id <= data.GetTotalShopLiquid(); ++id) {
    SCOPED_TRACE(id);
    std::shared_ptr<engine::Sprite> picture = data.LoadWater(id);
    ASSERT_TRUE(picture && picture->texture());
    ASSERT_LT(id, static_cast<int>(materials.size())) << "the pour has a material for the liquid";
    // The upper body of the drop, clear of its gloss and its emblem.
    const engine::Rect area = picture->rect();
    const engine::Color shown = picture->texture()->GetPixel(static_cast<int>(area.x + area.width / 2),
                                                             static_cast<int>(area.y + area.height * 0.72f));
    const engine::Color poured = materials[static_cast<std::size_t>(id)]->GetColor("_Color");
    const render_test::Hsv a = render_test::HueOf(shown.r, shown.g, shown.b);
    const render_test::Hsv b = render_test::HueOf(poured.r, poured.g, poured.b);
    if (b.saturation < 0.2f) {
      EXPECT_LT(a.saturation, 0.2f);
      continue;
    }
    float apart = std::abs(a.hue - b.hue);
    apart = std::min(apart, 360 - apart);
    EXPECT_LT(apart, 4) << "picture hue " << a.hue << ", poured hue " << b.hue;
  }
}
