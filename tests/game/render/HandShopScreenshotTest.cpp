// The hand shop drawn by the real renderer: the grid in English and Chinese
// and on a tall phone and a landscape window, a draw halfway through its
// run, and the not-enough and success pop-ups, compared with reference
// pictures. BRIMBLE_WRITE_REFERENCE=1 writes them anew; look at them before
// keeping them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Shot.h"
#include "WindowShape.h"
#include "engine/platform/Application.h"
#include "engine/render/Graphics.h"
#include "game/content/CLangManager.h"
#include "game/helpers/Numbers.h"
#include "game/shop/HandShopFixture.h"
#include "testing/TestSupport.h"
#include "testing/render/RenderTestSupport.h"

using render_test::Shot;
using render_test::WindowShape;
using testing_support::GameHarness;

namespace {

class HandShopScreenshot : public render_test::ShotTest {
 protected:
  void SetUp() override {
    // The draw and the coins' burst are random.
    MyUtils::SeedRandom(7);
    ShotTest::SetUp();
  }

  // 0, 2 and 5 owned, 5 chosen.
  PopupShopHand* OpenWithSomeSkins(int coins) {
    hand_shop::OwnAllBut({1, 3, 4, 6, 7, 8, 9, 10, 11});
    UserData::Instance().SetCurrentHandSkin(5);
    PopupShopHand* shop = hand_shop::Open(game, coins);
    game.Seconds(0.5f);  // faded in
    return shop;
  }

  void CompareScreen(const std::string& screen) { Compare(screen + "_" + GetParam().name); }
};

constexpr WindowShape PHONE{"720x1280", 720, 1280};

}  // namespace

TEST_P(HandShopScreenshot, Shop) {
  ASSERT_NE(OpenWithSomeSkins(140), nullptr);
  CompareScreen("hand_shop");
}

INSTANTIATE_TEST_SUITE_P(Shots, HandShopScreenshot,
                         ::testing::Values(Shot{"en", "English", PHONE}, Shot{"zh", "Chinese", PHONE},
                                           Shot{"en_500x1100", "English", {"500x1100", 500, 1100}},
                                           Shot{"en_1280x720", "English", {"1280x720", 1280, 720}}),
                         render_test::ShotName);

class HandShopMoments : public HandShopScreenshot {};

TEST_P(HandShopMoments, DrawInProgress) {
  ASSERT_NE(OpenWithSomeSkins(140), nullptr);
  ASSERT_TRUE(game.Tap(hand_shop::PathIn("Buttons/Random")));
  game.Seconds(1);
  CompareScreen("hand_shop_draw");
}

TEST_P(HandShopMoments, NotEnoughCoins) {
  ASSERT_NE(OpenWithSomeSkins(15), nullptr);
  ASSERT_TRUE(game.Tap(hand_shop::PathIn("Buttons/Random")));
  game.Frames(2);
  CompareScreen("hand_shop_not_enough");
}

TEST_P(HandShopMoments, NewSkin) {
  hand_shop::OwnAllBut({7});
  PopupShopHand* shop = hand_shop::Open(game, 60);
  ASSERT_NE(shop, nullptr);
  game.Seconds(0.5f);
  ASSERT_TRUE(game.Tap(hand_shop::PathIn("Buttons/Random")));
  game.Seconds(1.2f);
  CompareScreen("hand_shop_new_skin");
}

INSTANTIATE_TEST_SUITE_P(Shots, HandShopMoments,
                         ::testing::Values(Shot{"en", "English", PHONE}, Shot{"zh", "Chinese", PHONE}),
                         render_test::ShotName);
