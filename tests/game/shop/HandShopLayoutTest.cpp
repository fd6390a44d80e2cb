// The hand shop on every window shape the game is tried at, and its texts in
// every language of the text table: nothing leaves the screen or runs into
// its neighbour, and every label's text fits its box as drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HandShopFixture.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Text.h"
#include "game/render/WindowShape.h"
#include "testing/game/ScreenRect.h"
#include "testing/game/Words.h"

using render_test::WindowShape;
using testing_support::Describe;
using testing_support::GameHarness;
using testing_support::OnScreen;
using namespace hand_shop;

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  // The tolerance is in pixels. If one box ends at 100 and the next begins at 99.7, then 99.7 +
  // 0.5 is not below 100 and they merely touch. A box beginning at 99 overlaps, provided the two
  // also meet on the other axis.
  constexpr float TOUCHING = 0.5f;  // edges that meet are not an overlap
  return a.x + TOUCHING < b.xMax() && b.x + TOUCHING < a.xMax() && a.y + TOUCHING < b.yMax() &&
         b.y + TOUCHING < a.yMax();
}

// Every label of the shop and of its pop-ups on display.
void ExpectEveryShownLabelFits(const PopupShopHand& shop, const std::string& moment) {
  // Passing false leaves out labels that are switched off, so what gets checked depends on the
  // pop-up open at that moment. The caller has to bring the shop into the state it wants to test.
  for (const engine::Text* label : shop.gameObject()->GetComponentsInChildren<engine::Text>(false)) {
    if (label->text().empty()) continue;
    EXPECT_EQ(testing_support::WhyNotFitting(*label), "")
        << moment << ": " << label->gameObject()->name() << " \"" << label->text() << "\"";
  }
}

class HandShopShapes : public ::testing::TestWithParam<WindowShape> {};
class HandShopLanguages : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(HandShopShapes, NothingIsCutAndNothingOverlaps) {
  GameHarness game;
  // The size is set before the game starts, so the shop is laid out for this shape from the
  // beginning.
  engine::Screen::SetSize(GetParam().width, GetParam().height);
  PopupShopHand* shop = Open(game, 0);
  ASSERT_NE(shop, nullptr);
  game.Seconds(0.5f);
  std::vector<std::pair<std::string, engine::Rect>> parts;
  for (const char* path : {"Top/Back", "Top/UserCoin", "Ribbon", "Buttons/Random", "Buttons/WatchAd"}) {
    parts.emplace_back(path, OnScreen(*shop->gameObject()->Find(path)));
  }
  for (size_t id = 0; id < shop->listItem.size(); ++id) {
    parts.emplace_back("Item " + std::to_string(id), OnScreen(*shop->listItem[id]->gameObject()));
  }
  const engine::Rect screen{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
  for (size_t i = 0; i < parts.size(); ++i) {
    const engine::Rect& r = parts[i].second;
    // Half a pixel is allowed on every side, because scaled layouts seldom end on whole pixels.
    EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= screen.xMax() + 0.5f && r.yMax() <= screen.yMax() + 0.5f)
        << parts[i].first << " " << Describe(r);
    // Starting at i + 1 compares each pair once and never a part with itself. Five fixed parts and
    // twelve tiles make 17 boxes and 136 pairs.
    for (size_t j = i + 1; j < parts.size(); ++j) {
      EXPECT_FALSE(Overlap(r, parts[j].second)) << parts[i].first << " and " << parts[j].first;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, HandShopShapes,
                         ::testing::Values(WindowShape{"720x1280", 720, 1280}, WindowShape{"500x1100", 500, 1100},
                                           WindowShape{"1280x720", 1280, 720}),
                         render_test::ShapeName);

TEST_P(HandShopLanguages, EveryTextFitsItsBox) {
  // The language has to be in force before the game is created and to stay so until the game is
  // gone. Being declared first, it is also destroyed last.
  testing_support::DeviceLanguage language(GetParam());
  GameHarness game;
  // One locked skin keeps the draw short: without a highlight run the success pop-up is there
  // after 1.1 s.
  OwnAllBut({7});
  // 15 coins are short of the price, which brings up the not-enough pop-up with its numbers filled
  // in.
  PopupShopHand* shop = Open(game, 15);
  ASSERT_NE(shop, nullptr);
  ExpectEveryShownLabelFits(*shop, "the shop");
  ASSERT_TRUE(game.Tap(PathIn("Buttons/Random")));
  ExpectEveryShownLabelFits(*shop, "not enough coins");
  ASSERT_TRUE(game.Tap(PathIn("NotEnough/Panel/Close")));
  UserData::Instance().totalCoin = 60;
  ASSERT_TRUE(game.Tap(PathIn("Buttons/Random")));
  game.Seconds(1.1f);
  ASSERT_TRUE(Shown(shop->listPopup[PopupShopHand::POPUP_BUY_SUCCESSFUL]));
  // Every skin's name in the success pop-up.
  for (int id = 0; id < 12; ++id) {
    // A draw could only win skin 7 here, so the pop-up is filled in directly to measure the other
    // names as well.
    shop->UpdateBuySuccessful(id);
    ExpectEveryShownLabelFits(*shop, "skin " + std::to_string(id) + " won");
  }
}

// The language column's name becomes part of the test's name, so a failure tells which language
// does not fit.
INSTANTIATE_TEST_SUITE_P(Table, HandShopLanguages, ::testing::ValuesIn(testing_support::LanguageColumns()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
