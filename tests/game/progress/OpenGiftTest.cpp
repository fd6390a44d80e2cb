/*
 * Checks what a gift shows, when it opens and how often one may be had. The slot cases hand
 * amounts straight to the gift screen and compare its animator state, icons and counts with a
 * table row. The level-gift cases play level 1 through to the result and follow the gift from its
 * opening to the tap on OK. The allowance cases seed PlayerPrefs under a fixed clock and then add
 * a GiftManager that picks the values up, so seeding has to come first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ResultFixture.h"
#include "engine/anim/Animator.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/nrbf/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/DataManager.h"
#include "game/progress/GiftManager.h"
#include "game/progress/PopupOpenGift.h"
#include "game/progress/PopupResult.h"
#include "game/shop/UserCoin.h"

using testing_support::GameHarness;
using namespace result_fixture;

namespace {

PopupOpenGift* GiftScreen(GameHarness& game) {
  return dynamic_cast<PopupOpenGift*>(game.controller().GetPopup(Brimble::POPUP_OPEN_GIFT, true));
}

// Needs an Animator on the gift's own object, as the pointer is used unchecked. Returning a
// std::string makes EXPECT_EQ compare characters with the expected literal, not addresses.
std::string State(const PopupOpenGift& gift) {
  return std::string(gift.GetComponent<engine::Animator>()->GetCurrentState());
}

// The slot is the parent of its count, and activeInHierarchy also turns false when something
// further up is hidden. A missing count reads as a hidden slot.
bool SlotShown(const engine::Text* count) { return count && count->gameObject()->parent()->activeInHierarchy(); }

enum class Picture { Liquid4, Coin, Hint };

// With a null state the test returns before it looks at the slots, so slot1, count1 and count2 of
// such a row have no effect.
struct GiftCase {
  const char* name;
  bool daily;
  bool shopOpen;
  int first;  // the liquid, or the hints of a daily gift
  int coins;
  const char* state;  // nullptr: the screen stays hidden
  Picture slot1;
  const char* count1;
  const char* count2;  // nullptr: slot 2 hidden
};

class GiftSlots : public ::testing::TestWithParam<GiftCase> {};

}  // namespace

TEST_P(GiftSlots, ShowWhatWasWon) {
  const GiftCase& gift = GetParam();
  GameHarness game;
  StartSecondSessionOfTheDay(game);
  // Set before the gift is shown because it decides whether liquid counts: 4 and 20 fill both
  // slots with the shop open, but leave only "x20" in slot 1 with it closed.
  UserData::Instance().SetShop_water_unlock(gift.shopOpen ? 1 : 0);
  PopupOpenGift* screen = GiftScreen(game);
  ASSERT_NE(screen, nullptr);
  // The raw pointer is used again sixty frames later. The Ref is tested first, so a screen
  // destroyed meanwhile fails the test instead of being read.
  engine::Ref<PopupOpenGift> alive(screen);
  if (gift.daily) {
    screen->ShowDailyGift(gift.first, gift.coins);
  } else {
    screen->ShowLevelGift(gift.first, gift.coins);
  }
  game.Frames(60);
  ASSERT_TRUE(alive);
  // A gift with nothing to show must leave the screen hidden but still existing, which is why the
  // Ref check comes before this branch.
  if (!gift.state) {
    EXPECT_FALSE(screen->gameObject()->activeInHierarchy());
    return;
  }
  ASSERT_TRUE(screen->gameObject()->activeInHierarchy());
  EXPECT_EQ(State(*screen), gift.state);
  // Picture::Liquid4 loads liquid 4 whatever the row says, so a row using it must have 4 as its
  // first amount.
  std::shared_ptr<engine::Sprite> expected = gift.slot1 == Picture::Liquid4 ? DataManager::Instance().LoadWater(4)
                                             : gift.slot1 == Picture::Coin  ? screen->imgCoin
                                                                            : screen->imgHint;
  ASSERT_NE(expected, nullptr);
  EXPECT_EQ(screen->item1Icon->sprite(), expected);
  EXPECT_TRUE(SlotShown(screen->item1Num.Get()));
  EXPECT_EQ(screen->item1Num->text(), gift.count1);
  // Compares both ways: a second slot that shows without an expected count fails just like one
  // that is missing.
  EXPECT_EQ(SlotShown(screen->item2Num.Get()), gift.count2 != nullptr);
  if (gift.count2) {
    EXPECT_EQ(screen->item2Icon->sprite(), screen->imgCoin);
    EXPECT_EQ(screen->item2Num->text(), gift.count2);
  }
}

// A liquid counts as one item, so liquid 4 reads "x1", while two daily hints read "x2". The row
// names become part of the test names, where gtest wants them unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Gifts, GiftSlots,
    ::testing::Values(GiftCase{"LiquidAndCoins", false, true, 4, 20, "Open_Gift_Many", Picture::Liquid4, "x1", "x20"},
                      GiftCase{"LiquidAndCoinsShopClosed", false, false, 4, 20, "Open_Gift_One", Picture::Coin, "x20",
                               nullptr},
                      GiftCase{"LiquidOnly", false, true, 4, 0, "Open_Gift_One", Picture::Liquid4, "x1", nullptr},
                      GiftCase{"LiquidOnlyShopClosed", false, false, 4, 0, nullptr, Picture::Coin, "", nullptr},
                      GiftCase{"DailyHints", true, false, 2, 0, "Open_Gift_One", Picture::Hint, "x2", nullptr},
                      GiftCase{"DailyCoins", true, false, 0, 15, "Open_Gift_One", Picture::Coin, "x15", nullptr},
                      GiftCase{"DailyBoth", true, false, 1, 10, "Open_Gift_Many", Picture::Hint, "x1", "x10"},
                      GiftCase{"DailyNothing", true, false, 0, 0, nullptr, Picture::Coin, "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Level 1 pays 20 coins for its first three stars.
TEST(LevelGift, OpensTwoSecondsAfterTheResultAndOnlyTheFirstTime) {
  GameHarness game;
  pour_fixture::AddContent(game);
  StartSecondSessionOfTheDay(game);
  ASSERT_TRUE(PlayToVictory(game, 1, THREE_STAR_HOLD));
  ASSERT_NE(TapToResult(game), nullptr);  // frame 1 after the result showed
  // The tap's frame is number 1, so 118 more end on 119 and the single step after that lands on
  // 120.
  game.Frames(118);
  EXPECT_FALSE(game.IsShown(Brimble::POPUP_OPEN_GIFT)) << "frame 119";
  game.Frames(1);
  ASSERT_TRUE(game.IsShown(Brimble::POPUP_OPEN_GIFT)) << "frame 120: 2 s after the result showed";
  auto* gift = dynamic_cast<PopupOpenGift*>(game.Screen(Brimble::POPUP_OPEN_GIFT));
  game.Frames(60);
  EXPECT_EQ(State(*gift), "Open_Gift_One");
  EXPECT_EQ(gift->item1Num->text(), "x20");
  EXPECT_FALSE(SlotShown(gift->item2Num.Get()));

  ASSERT_TRUE(game.Tap("Game/Canvas/Popups/Popup Open Gift/Panel/OK"));
  game.Seconds(1);
  EXPECT_EQ(game.Screen(Brimble::POPUP_OPEN_GIFT), nullptr) << "the confirm button closes it";

  // Played in the same game, so the record already holds the three stars. The three seconds waited
  // below go past the two at which a gift would open.
  ASSERT_TRUE(PlayToVictory(game, 1, THREE_STAR_HOLD));
  ASSERT_NE(TapToResult(game), nullptr);
  game.Seconds(3);
  EXPECT_FALSE(game.IsShown(Brimble::POPUP_OPEN_GIFT)) << "a second three-star finish wins nothing";
}

// The gift's coins are in the record at once, so that they are kept; the
// result's counter shows them only once the player claims them.
TEST(LevelGift, TheCounterCountsTheGiftsCoinsWhenTheyAreClaimed) {
  GameHarness game;
  pour_fixture::AddContent(game);
  StartSecondSessionOfTheDay(game);
  ASSERT_TRUE(PlayToVictory(game, 1, THREE_STAR_HOLD));
  PopupResult* result = TapToResult(game);
  ASSERT_NE(result, nullptr);
  game.Seconds(4);  // the stars' coins have flown in; the gift is open
  ASSERT_TRUE(game.IsShown(Brimble::POPUP_OPEN_GIFT));
  // Read while the gift is still open, yet its 20 coins are already in it. The counter must
  // therefore lag by exactly 20 until OK is tapped.
  const int total = UserData::Instance().totalCoin;
  const engine::Text& counter = *result->userCoin->caption;
  EXPECT_EQ(counter.text(), std::to_string(total - 20)) << "the gift's 20 coins are not counted yet";

  ASSERT_TRUE(game.Tap("Game/Canvas/Popups/Popup Open Gift/Panel/OK"));
  // The count-up takes COUNT_SECONDS; the extra half second leaves room for the tap to take
  // effect.
  game.Seconds(UserCoin::COUNT_SECONDS + 0.5f);
  EXPECT_EQ(counter.text(), std::to_string(total)) << "claimed, they count up into the total";
}

namespace {

struct GiftAllowanceCase {
  const char* name;
  int hoursSinceLastGift;
  int storedCount;
  int expected;
};

class GiftAllowance : public ::testing::TestWithParam<GiftAllowanceCase> {};

}  // namespace

TEST_P(GiftAllowance, ResetsAfterADay) {
  const GiftAllowanceCase& allowance = GetParam();
  GameHarness game;
  game.Start();
  // The clock has to stand still to the end, since the last check compares a stored moment with a
  // fresh GetNow() for exact equality. Declared after the game, the guard is released before the
  // game is torn down.
  FixedClock clock(engine::DateTime::FromCivil(2026, 3, 10, 9, 0, 0, engine::DateTimeKind::Utc));
  // At 9:00, 23 hours back is 10:00 on the day before. That row keeps its count, so elapsed hours
  // matter and not a change of date.
  const engine::DateTime lastGift = UserData::GetNow().AddSeconds(-3600LL * allowance.hoursSinceLastGift);
  engine::PlayerPrefs::SetString("lastimeWatch", std::to_string(lastGift.ToBinary()));
  engine::PlayerPrefs::SetInt("countAds", allowance.storedCount);
  // The manager is created only after both keys are written, and gets one frame to load them
  // before countAds is read.
  engine::GameObject* holder = engine::GameObject::Create("GiftManager");
  auto* manager = holder->AddComponent<GiftManager>();
  game.Frames(1);
  EXPECT_EQ(manager->countAds, allowance.expected);
  EXPECT_EQ(manager->CheckGift(), allowance.expected > 0);
  // Taking a gift lowers the stored count by one and stamps the current moment: 5 becomes 4, and
  // the NoneLeft row goes from 0 to -1. CheckGift is what tells a caller that none is left.
  manager->GetGift();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("countAds"), allowance.expected - 1);
  EXPECT_EQ(engine::PlayerPrefs::GetString("lastimeWatch"), std::to_string(UserData::GetNow().ToBinary()));
}

INSTANTIATE_TEST_SUITE_P(Ages, GiftAllowance,
                         ::testing::Values(GiftAllowanceCase{"ThirtyHours", 30, 2, 5},
                                           GiftAllowanceCase{"TwentyThreeHours", 23, 2, 2},
                                           GiftAllowanceCase{"NoneLeft", 1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });
