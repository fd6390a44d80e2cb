// What the liquid shop reports to analytics as the player uses it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesGame.h"
#include "game/record/UserData.h"
#include "game/services/AnalyticsManager.h"
#include "game/shell/Brimble.h"

namespace {

constexpr const char* SHOP = "Game/Canvas/Popups/Popup Stores/";

std::string TilePath(int id) {
  return std::string(SHOP) + "Scroll View/Viewport/Content/Liquid " + std::to_string(id) + "/Background";
}

}  // namespace

// An owned liquid reports its id, one not owned reports nothing, and the
// back button and the back key both report leaving the shop.
TEST(LiquidShopAnalytics, ChoicesAndLeavingAreReportedAsButtonClicks) {
  services_test::ServicesGame run;
  run.Start();
  ASSERT_TRUE(run.FramesUntil([] { return AnalyticsManager::Instance().isInited; }));
  UserData& user = UserData::Instance();
  user.SetShop_water_unlock(1);
  user.ListWater()[6] = 1;
  auto openShop = [&] {
    run.game.controller().ShowPopup(Brimble::POPUP_SHOP_LIQUID);
    run.game.Seconds(0.5f);
  };
  openShop();
  ASSERT_TRUE(run.game.Tap(TilePath(6)));
  ASSERT_TRUE(run.game.Tap(TilePath(3)));  // not owned
  ASSERT_TRUE(run.game.Tap(TilePath(1)));
  ASSERT_TRUE(run.game.Tap(std::string(SHOP) + "Header/Back"));
  run.game.Seconds(0.5f);
  ASSERT_TRUE(run.game.IsShown(Brimble::POPUP_MAIN_MENU));
  openShop();
  run.game.BackKey();
  run.game.Seconds(0.5f);

  std::vector<std::string> names;
  for (const services_test::Report& click : run.Named(services_test::ANALYTICS, "button_click")) {
    names.push_back(click["parameters"]["ui_name"]);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"shop_water_6", "shop_water_1", "shop_back", "shop_back"}));
}
