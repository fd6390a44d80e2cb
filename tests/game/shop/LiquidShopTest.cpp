// The liquid shop in the running game: opened from the main menu, its tiles
// as the player sees them, choosing a liquid, the collection's progress, and
// a liquid table with bad rows.
#include <gtest/gtest.h>

#include "../render/WindowShape.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/content/CLangManager.h"
#include "game/content/DataManager.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"
#include "game/shell/PopupMainMenu.h"
#include "game/shop/LiquidItem.h"
#include "game/shop/PopupShopLiquid.h"
#include "testing/TestSupport.h"
#include "testing/game/GameHarness.h"
#include "testing/game/ScreenRect.h"
#include "testing/game/Words.h"

using testing_support::GameHarness;

namespace {

// The path ends in a slash, so names inside the shop are simply appended.
constexpr const char* SHOP = "Game/Canvas/Popups/Popup Stores/";
constexpr const char* SHOP_BUTTON = "Game/Canvas/Popups/Popup Main Menu/Bottom/ShopLiquid";

// Takes the liquid's id, which counts from 1. The same tile stands in listItem at id - 1, so
// TilePath(4) goes with listItem[3].
std::string TilePath(int id) {
  return std::string(SHOP) + "Scroll View/Viewport/Content/Liquid " + std::to_string(id) + "/Background";
}

// Taps the main menu's liquid button with the shop switched on.
PopupShopLiquid* OpenShop(GameHarness& game) {
  // The switch has to be set before the tap, or the button would not lead to the shop.
  UserData::Instance().SetShop_water_unlock(1);
  EXPECT_TRUE(game.Tap(SHOP_BUTTON));
  game.Seconds(0.5f);
  // The cast gives null both when no shop is on display and when the screen is of another type, so
  // each test asserts the result before using it.
  return dynamic_cast<PopupShopLiquid*>(game.Screen(Brimble::POPUP_SHOP_LIQUID));
}

// What the tile shows: "locked" (dimmed picture under a lock), "owned" or
// "chosen" (the picture in full, with the check mark and the glow), or
// "mixed" for anything between.
std::string Look(const LiquidItem& item) {
  const engine::GameObject* tile = item.button->gameObject();
  const bool lock = tile->Find("Lock")->activeInHierarchy();
  const bool check = tile->Find("Check")->activeInHierarchy() && tile->Find("Glow")->activeInHierarchy();
  // A dimmed picture is both faded and darkened, so alpha and red must both be below one half. Red
  // alone is enough to tell the darkening.
  const bool dimmed = item.icon->color().a < 0.5f && item.icon->color().r < 0.5f;
  if (lock && dimmed && !check) return "locked";
  if (!lock && !dimmed) return check ? "chosen" : "owned";
  return "mixed";
}

// The animator's state is checked beside Look(), which reads the objects on display. Together they
// show that the state was set and that it had its effect on the tile.
std::string State(const LiquidItem& item) {
  return std::string(item.GetComponent<engine::Animator>()->GetCurrentState());
}

// Each tile's id and look, in screen order.
std::vector<std::string> Looks(const PopupShopLiquid& shop) {
  // An entry reads like "4 chosen". Comparing whole lists shows the tiles that should not have
  // changed as well as the one that should.
  std::vector<std::string> looks;
  for (const auto& item : shop.listItem) looks.push_back(std::to_string(item->id) + " " + Look(*item));
  return looks;
}

float Width(const engine::RectTransform& rect) { return rect.rect().width; }

// The shipped header and twelve liquids, then `extra` lines.
std::string ShippedTableWith(const std::string& extra) {
  // The shipped table has twelve data rows, so the first extra line is data row 13, the number the
  // log messages are checked for.
  return testing_support::ReadFile(testing_support::SourceDir() / "assets/ShopLiquidData.tsv") + "\n" + extra;
}

}  // namespace

TEST(LiquidShop, AFreshRecordOwnsWaterOnlyAndHasItChosen) {
  GameHarness game;
  game.Start();
  game.Seconds(2.5f);
  PopupShopLiquid* shop = OpenShop(game);
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_SHOP_LIQUID));
  EXPECT_FALSE(game.IsShown(Brimble::POPUP_MAIN_MENU));

  const DataManager& data = DataManager::Instance();
  ASSERT_EQ(data.GetTotalShopLiquid(), 12);
  // The size is asserted before any tile is read, because the lines below index into the list.
  ASSERT_EQ(shop->listItem.size(), 12u);
  std::vector<std::string> expected{"1 chosen"};
  for (int id = 2; id <= 12; ++id) expected.push_back(std::to_string(id) + " locked");
  EXPECT_EQ(Looks(*shop), expected);
  EXPECT_EQ(State(*shop->listItem[0]), LiquidItem::STATE_CHOOSE);
  // A locked tile stays in the state it starts with; there is no separate state for it.
  EXPECT_EQ(State(*shop->listItem[1]), LiquidItem::STATE_INIT);

  for (const auto& item : shop->listItem) {
    SCOPED_TRACE(item->id);
    const std::string name = CLangManager::Instance().GetText("TXT_LIQUID_" + std::to_string(item->id));
    EXPECT_EQ(item->caption->text(), name);
    // Checked first because two null pictures would compare equal in the next line and pass.
    ASSERT_NE(item->icon->sprite(), nullptr);
    EXPECT_EQ(item->icon->sprite(), data.LoadWater(item->id));
  }
  EXPECT_EQ(shop->progress->text(), "1/12");
  // The bar is measured against its background: one liquid of twelve fills a twelfth of the width.
  EXPECT_FLOAT_EQ(Width(*shop->progressBar), Width(*shop->progressBG) / 12);
}

TEST(LiquidShop, ChoosingAnOwnedLiquidMovesTheMarkAndTheBackKeyReturnsToTheMenu) {
  GameHarness game;
  game.Start();
  game.Seconds(2.5f);
  std::vector<std::int32_t>& owned = UserData::Instance().ListWater();
  // The list is indexed by the liquid's id itself, so slots 4 and 7 are liquids 4 and 7, while
  // their tiles are at 3 and 6. The slots are filled before the shop opens and its tiles are
  // built.
  owned[4] = owned[7] = 1;
  PopupShopLiquid* shop = OpenShop(game);
  ASSERT_NE(shop, nullptr);

  ASSERT_TRUE(game.Tap(TilePath(4)));
  // The tiles change by animation, so their look is read only after it has had time to finish.
  game.Seconds(0.5f);
  EXPECT_EQ(Looks(*shop),
            (std::vector<std::string>{"1 owned", "2 locked", "3 locked", "4 chosen", "5 locked", "6 locked", "7 owned",
                                      "8 locked", "9 locked", "10 locked", "11 locked", "12 locked"}));
  EXPECT_EQ(State(*shop->listItem[0]), LiquidItem::STATE_UNLOCK);
  EXPECT_EQ(State(*shop->listItem[3]), LiquidItem::STATE_CHOOSE);
  EXPECT_EQ(UserData::Instance().CurrentWater(), 4);

  // A second choice starts from a liquid other than the first, so the mark must also leave a tile
  // that was chosen by a tap.
  ASSERT_TRUE(game.Tap(TilePath(7)));
  game.Seconds(0.5f);
  EXPECT_EQ(Look(*shop->listItem[3]), "owned");
  EXPECT_EQ(Look(*shop->listItem[6]), "chosen");
  EXPECT_EQ(UserData::Instance().CurrentWater(), 7);

  game.BackKey();
  game.Seconds(0.5f);
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_MAIN_MENU));
  // From here on the old `shop` pointer must not be used; it is set again from the new showing
  // below.
  EXPECT_EQ(game.Screen(Brimble::POPUP_SHOP_LIQUID), nullptr) << "faded out and gone";
  // The next showing is a fresh screen that shows the choice kept.
  shop = OpenShop(game);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(Look(*shop->listItem[6]), "chosen");
  EXPECT_EQ(Look(*shop->listItem[0]), "owned");
}

TEST(LiquidShop, ATapOnALiquidNotOwnedChangesNothing) {
  GameHarness game;
  game.Start();
  game.Seconds(2.5f);
  UserData::Instance().ListWater()[3] = 1;
  PopupShopLiquid* shop = OpenShop(game);
  ASSERT_NE(shop, nullptr);
  // The looks are kept before the tap, so the comparison covers all twelve tiles and not only the
  // one tapped.
  const std::vector<std::string> before = Looks(*shop);
  // Makes sure that liquid 5, at index 4, is locked to begin with; otherwise the tap would test
  // nothing.
  ASSERT_EQ(before[4], "5 locked");

  ASSERT_TRUE(game.Tap(TilePath(5)));
  game.Seconds(0.5f);
  EXPECT_EQ(Looks(*shop), before);
  EXPECT_EQ(State(*shop->listItem[4]), LiquidItem::STATE_INIT);
  // Liquid 1 is still the one in use, so a refused tap does not clear the choice either.
  EXPECT_EQ(UserData::Instance().CurrentWater(), 1);
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_SHOP_LIQUID));
}

// Twenty liquids of which five are owned: the menu's button and the shop's
// bar both fill a quarter, and the shop counts them.
TEST(LiquidShop, FiveOfTwentyLiquidsFillAQuarterOfTheCollection) {
  GameHarness game;
  std::string table = "ID\tName\tPrice\tImage\n";
  for (int id = 1; id <= 20; ++id) {
    char image[16];
    // There are twelve pictures and names for twenty rows, so the numbers start over: row 13 gives
    // (13 - 1) % 12 + 1 = 1 and uses water_01 again. The ids still run up to 20.
    std::snprintf(image, sizeof image, "water_%02d", (id - 1) % 12 + 1);
    table += std::to_string(id) + "\tTXT_LIQUID_" + std::to_string((id - 1) % 12 + 1) + "\t0\t" + image + "\n";
  }
  // The table has to be in place before the start, during which it is read.
  game.AddContent("ShopLiquidData.tsv", table);
  game.Start();
  std::vector<std::int32_t>& owned = UserData::Instance().ListWater();
  // Four liquids and the water owned from the start make 5 of 20, a quarter.
  for (int id : {3, 8, 15, 20}) owned[id] = 1;  // and liquid 1
  owned[40] = 1;                                // a liquid the table does not list counts for nothing
  // The menu is shown after the record has changed, so the fill of its button is worked out with
  // the five liquids owned.
  game.controller().ShowPopup(Brimble::POPUP_MAIN_MENU);
  game.Seconds(2.5f);

  auto* menu = dynamic_cast<PopupMainMenu*>(game.Screen(Brimble::POPUP_MAIN_MENU));
  ASSERT_NE(menu, nullptr);
  // Had slot 40 been counted, this would be 6 / 20 = 0.3.
  EXPECT_FLOAT_EQ(menu->shopIcon->fillAmount(), 0.25f);

  PopupShopLiquid* shop = OpenShop(game);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->listItem.size(), 20u);
  EXPECT_EQ(shop->progress->text(), "5/20");
  EXPECT_FLOAT_EQ(Width(*shop->progressBar), Width(*shop->progressBG) / 4);
  // The bar grows in width alone; its height stays that of the background.
  EXPECT_FLOAT_EQ(shop->progressBar->rect().height, shop->progressBG->rect().height);
}

// A row that does not parse, or names a liquid the record has no slot for,
// costs one log line and its own tile; the rest of the shop opens as ever.
TEST(LiquidShop, BadRowsAreLoggedAndLeftOut) {
  struct Case {
    const char* row;
    // A piece of the expected log line, not the whole of it.
    const char* logged;
  };
  // The rows are an id that is not a number, a row with three columns instead of four, the first
  // id past the record's last slot, which is 99, and one far beyond it.
  const Case cases[] = {
      {"seven\tTXT_LIQUID_7\t0\twater_07", "data row 13 is not a liquid id, name, price and picture"},
      {"13\tTXT_LIQUID_1\t0", "data row 13 is not a liquid id, name, price and picture"},
      {"100\tTXT_LIQUID_1\t0\twater_01", "data row 13 has liquid id 100, the record holds ids below 100"},
      {"250\tTXT_LIQUID_1\t0\twater_01", "data row 13 has liquid id 250"},
  };
  // Each row gets a game of its own, so the one log line counted belongs to that row.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    GameHarness game;
    game.AddContent("ShopLiquidData.tsv", ShippedTableWith(c.row));
    // The capture has to begin before the start, because that is when the table is read and the
    // bad row is logged.
    testing_support::LogCapture log;
    game.Start();
    int lines = 0;
    // The comparison adds 1 for a line that names the table and 0 for any other, so a line naming
    // it twice counts once.
    for (const std::string& line : log.lines()) lines += line.find("ShopLiquidData") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(log.Contains(c.logged));
    game.Seconds(2.5f);
    PopupShopLiquid* shop = OpenShop(game);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->listItem.size(), 12u);
    // The total is 12 and not 13, so a rejected row is missing from the count as well as from the
    // tiles.
    EXPECT_EQ(shop->progress->text(), "1/12");
  }
}

TEST(LiquidShop, EveryNameFitsItsTileInEveryLanguage) {
  for (const std::string& language : testing_support::LanguageColumns()) {
    SCOPED_TRACE(language);
    // The language is set before the game is created and outlives it within the loop, so each
    // round starts in its own language.
    testing_support::DeviceLanguage speaking(language);
    GameHarness game;
    game.Start();
    game.Seconds(2.5f);
    PopupShopLiquid* shop = OpenShop(game);
    ASSERT_NE(shop, nullptr);
    for (const auto& item : shop->listItem) {
      const std::string key = "TXT_LIQUID_" + std::to_string(item->id);
      // A caption that equals its key is one for which no text was found, and it could pass the
      // fitting check below unnoticed.
      EXPECT_NE(item->caption->text(), key) << "the text table names the liquid";
      EXPECT_EQ(testing_support::WhyNotFitting(*item->caption), "") << item->caption->text();
    }
    auto* title = shop->gameObject()->Find("Header/Title")->GetComponent<engine::Text>();
    EXPECT_EQ(testing_support::WhyNotFitting(*title), "") << title->text();
  }
}

// On every window shape the header's parts stand apart, each tile is whole
// across the screen and below the header, and the last liquid can be
// scrolled to and chosen.
class LiquidShopOnWindow : public ::testing::TestWithParam<render_test::WindowShape> {};

TEST_P(LiquidShopOnWindow, EveryTileFitsAndTheLastCanBeChosen) {
  using testing_support::Describe;
  using testing_support::OnScreen;
  GameHarness game;
  // The window gets its shape before the start, so the menu and the shop are both laid out for it.
  engine::Screen::SetSize(GetParam().width, GetParam().height);
  game.Start();
  game.Seconds(2.5f);
  // Liquid 12 must be owned, or the tap at the end would be refused and prove nothing about
  // reaching the tile.
  UserData::Instance().ListWater()[12] = 1;
  PopupShopLiquid* shop = OpenShop(game);
  ASSERT_NE(shop, nullptr);
  const float width = static_cast<float>(GetParam().width);
  engine::GameObject* header = shop->gameObject()->Find("Header");
  const engine::Rect back = OnScreen(*header->Find("Back")), ribbon = OnScreen(*header->Find("Ribbon"));
  const engine::Rect bar = OnScreen(*shop->progressBG);
  EXPECT_LE(back.xMax(), ribbon.x) << Describe(back) << " runs into the title " << Describe(ribbon);
  // The y axis points up, so a box whose yMax is at most another's y lies below it. From top to
  // bottom the order is title, bar, tiles.
  EXPECT_LE(bar.yMax(), ribbon.y) << Describe(bar) << " runs into the title " << Describe(ribbon);
  for (const auto& item : shop->listItem) {
    const engine::Rect tile = OnScreen(*item->button->gameObject());
    // Only the sides are checked against the screen, because rows further down may lie below its
    // edge until the list is scrolled.
    EXPECT_TRUE(tile.x >= 0 && tile.xMax() <= width) << item->id << " at " << Describe(tile);
    EXPECT_LE(tile.yMax(), bar.y) << item->id << " at " << Describe(tile) << " under the progress bar";
  }

  // Position 0 is the bottom end of the list and 1 the top, so this brings the last row into view.
  // The two frames after it let the new position take effect before the tap.
  shop->gameObject()->Find("Scroll View")->GetComponent<engine::ScrollRect>()->SetVerticalNormalizedPosition(0);
  game.Frames(2);
  ASSERT_TRUE(game.Tap(TilePath(12)));
  game.Frames(2);
  // The look and the record are both checked, so a tap that landed on a neighbouring tile would
  // fail.
  EXPECT_EQ(Look(*shop->listItem[11]), "chosen");
  EXPECT_EQ(UserData::Instance().CurrentWater(), 12);
}

// The shapes go from very narrow to wider than high, since the width decides how tiles and header
// parts share the screen.
INSTANTIATE_TEST_SUITE_P(Windows, LiquidShopOnWindow,
                         ::testing::Values(render_test::WindowShape{"reference_720x1280", 720, 1280},
                                           render_test::WindowShape{"phone_500x1100", 500, 1100},
                                           render_test::WindowShape{"tall_300x1280", 300, 1280},
                                           render_test::WindowShape{"landscape_1280x720", 1280, 720}),
                         render_test::ShapeName);
