// The hand shop's grid and settings: what a fresh record shows, choosing an
// owned skin, and the numbers of the record's settings text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "HandShopFixture.h"
#include "engine/ui/Text.h"
#include "testing/TestSupport.h"

using testing_support::GameHarness;
using namespace hand_shop;

TEST(HandShop, AFreshRecordOwnsOnlySkinZeroWhichIsChosen) {
  GameHarness game;
  PopupShopHand* shop = Open(game, 0);
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->listItem.size(), 12u);
  EXPECT_EQ(StateOf(*shop, 0), ShopHandItem::ANIM_SELECT);
  EXPECT_FALSE(ShowsLock(*shop, 0));
  for (int id = 1; id < 12; ++id) {
    EXPECT_EQ(StateOf(*shop, id), ShopHandItem::ANIM_LOCK) << id;
    EXPECT_TRUE(ShowsLock(*shop, id)) << id;
  }
  // A fresh record carries settings of its own: 60 and 20 differ from the 500 and 150 used when a
  // settings text gives no valid number.
  EXPECT_EQ(shop->randomPrice->text(), "60");
  EXPECT_EQ(shop->coinAd->text(), "20");
}

TEST(HandShop, ATapOnAnOwnedSkinChoosesItAndTapsOnOthersChangeNothing) {
  GameHarness game;
  // A second owned skin is needed for the choice to have somewhere to move.
  OwnAllBut({1, 2, 4, 5, 6, 7, 8, 9, 10, 11});  // 0 and 3 owned
  PopupShopHand* shop = Open(game, 0);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(game.Tap(ItemPath(3)));
  EXPECT_EQ(UserData::Instance().CurrentHandSkin(), 3);
  EXPECT_EQ(StateOf(*shop, 3), ShopHandItem::ANIM_SELECT);
  // The skin chosen before falls back to the plain owned look, so a single tile is marked at a
  // time.
  EXPECT_EQ(StateOf(*shop, 0), ShopHandItem::ANIM_UNLOCK);

  // Skin 5 shows that a locked tile cannot be chosen, and skin 3 that tapping the chosen one does
  // not switch it off. The states are checked after each tap, so the second cannot hide a fault of
  // the first.
  for (int tapped : {5, 3}) {  // a locked skin, the chosen one
    ASSERT_TRUE(game.Tap(ItemPath(tapped)));
    EXPECT_EQ(UserData::Instance().CurrentHandSkin(), 3) << tapped;
    EXPECT_EQ(StateOf(*shop, 3), ShopHandItem::ANIM_SELECT) << tapped;
    EXPECT_EQ(StateOf(*shop, 5), ShopHandItem::ANIM_LOCK) << tapped;
    EXPECT_EQ(StateOf(*shop, 0), ShopHandItem::ANIM_UNLOCK) << tapped;
  }
}

TEST(HandShop, TheTilesSparkleOnlyWhileNoFingerIsOnTheScreen) {
  GameHarness game;
  PopupShopHand* shop = Open(game, 0);
  ASSERT_NE(shop, nullptr);
  // The tiles are counted anew at each call, since the sparkles go on and off with the touch.
  auto sparkles = [&] {
    int shown = 0;
    for (const auto& item : shop->listItem) shown += item->particle->activeInHierarchy() ? 1 : 0;
    return shown;
  };
  EXPECT_EQ(sparkles(), 12);
  game.FingerDown();  // between two tiles
  EXPECT_EQ(sparkles(), 0);
  game.FingerUp();  // the frame it lifts in still counts the touch
  game.Frames(1);
  EXPECT_EQ(sparkles(), 12);
}

struct SettingsCase {
  const char* name;
  const char* text;
  // The price, coins and tile count expected on screen, which differ from `text` where the shop
  // falls back to its own numbers.
  int randomPrice;
  int coinAd;
  int numItem;
  // How many log lines should name the settings: 0 for a text that is accepted, 1 for one that is
  // not.
  int logLines;
};

class HandShopSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(HandShopSettings, TheShopOpensWithTheNumbersOfTheText) {
  const SettingsCase& c = GetParam();
  GameHarness game;
  // The text has to be in the record before the shop opens, because its price, coins and tiles are
  // built from it.
  UserData::Instance().data_shop_hand = c.text;
  testing_support::LogCapture log;
  PopupShopHand* shop = Open(game, 0);
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_SHOP_HAND));
  EXPECT_EQ(shop->randomPrice->text(), std::to_string(c.randomPrice));
  EXPECT_EQ(shop->coinAd->text(), std::to_string(c.coinAd));
  EXPECT_EQ(shop->listItem.size(), static_cast<size_t>(c.numItem));
  // Lines are counted, so a text with two bad numbers must still cost a single line.
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const std::string& line) { return line.find("data_shop_hand") != std::string::npos; }),
            c.logLines);
}

// A key left out is no error: with only the price given, the coins are 150 and the tiles 12, and
// nothing is logged. Text that is not JSON, numbers of zero or below, and too many skins give the
// fallback of 500, 150 and 12 with one log line. For numItem, 8 is accepted while 20 and 201 are
// both refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, HandShopSettings,
    ::testing::Values(SettingsCase{"OnlyThePrice", R"({"randomPrice":100})", 100, 150, 12, 0},
                      SettingsCase{"AFewSkins", R"({"randomPrice":60,"coinAd":20,"numItem":8})", 60, 20, 8, 0},
                      SettingsCase{"NotJson", "sixty coins", 500, 150, 12, 1},
                      SettingsCase{"ZeroAndNegative", R"({"randomPrice":0,"coinAd":-20,"numItem":12})", 500, 150, 12,
                                   1},
                      SettingsCase{"MoreSkinsThanTheRecordHolds", R"({"numItem":201})", 500, 150, 12, 1},
                      SettingsCase{"MoreSkinsThanThereArePictures", R"({"numItem":20})", 500, 150, 12, 1}),
    [](const auto& info) { return std::string(info.param.name); });
