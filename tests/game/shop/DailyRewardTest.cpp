/*
 * Plays the game against a pinned date and checks what the daily reward pays, when it holds back
 * and what its calendar shows. Each test sets a FixedClock before the game starts, because the
 * reward depends on the day. Tests that span several sessions pass one record string from harness
 * to harness, so a later session starts from what the earlier one saved. The other tests keep one
 * game running and look at the calendar and gift screens directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/nrbf/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/PopupOpenGift.h"
#include "game/progress/ResultFixture.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"
#include "game/shop/DailyRewardItem.h"
#include "game/shop/PopupDailyReward.h"
#include "testing/TestSupport.h"
#include "testing/game/GameHarness.h"

using testing_support::GameHarness;

namespace {

using result_fixture::FixedClock;

engine::DateTime Morning(int dayOfJanuary, int hour = 9) {
  return engine::DateTime::FromCivil(2026, 1, dayOfJanuary, hour, 0, 0, engine::DateTimeKind::Utc);
}

struct Payment {
  int coins = 0;
  int hints = 0;
};

// One start of the game on the record kept in `record` (empty: a first run),
// left running long enough for the start sequence and the reward; returns
// what the session paid and keeps the saved record.
Payment PlaySession(std::string& record) {
  // A new harness per session stands for closing and reopening the game; only the text in `record`
  // passes from one to the next.
  GameHarness game;
  const auto file = game.dataDir().path() / UserData::SAVED_FN;
  if (!record.empty()) testing_support::WriteFile(file, record);
  UserData& user = UserData::Instance();
  // The reward is held back until the tutorial is completed, so without this flag a session would
  // pay nothing.
  user.tutorialCompleted = true;
  // The totals before the start are subtracted at the end, since a kept record already holds
  // earlier pay. On day two the coins go from 10 to 25 and the session returns 15.
  const int coins = user.totalCoin, hints = user.totalHint;
  game.Start();
  game.Seconds(5);
  if (std::filesystem::exists(file)) record = testing_support::ReadFile(file);
  return {UserData::Instance().totalCoin - coins, UserData::Instance().totalHint - hints};
}

std::string StateOf(const engine::Behaviour& item) {
  return std::string(item.GetComponent<engine::Animator>()->GetCurrentState());
}

}  // namespace

TEST(DailyReward, PaysTheTableInOrderOncePerDayAndStartsAgainAfterTheSeventh) {
  // The eighth entry repeats the first: seven days make one round, so payment index 7 falls on 7 %
  // 7 = 0, with 10 coins and one hint.
  const Payment table[] = {{10, 1}, {15, 0}, {20, 2}, {25, 0}, {30, 3}, {35, 0}, {40, 0}, {10, 1}};
  std::string record;
  for (int day = 0; day < 8; ++day) {
    FixedClock clock(Morning(5 + day));
    Payment paid = PlaySession(record);
    EXPECT_EQ(paid.coins, table[day].coins) << "day " << day + 1;
    EXPECT_EQ(paid.hints, table[day].hints) << "day " << day + 1;
  }
}

TEST(DailyReward, ASecondSessionOnTheSameDayPaysNothing) {
  std::string record;
  {
    // The inner scope ends the first clock before the second one is set. Both fall on 5 January,
    // twelve hours apart, so it is the date that counts and not the time passed.
    FixedClock clock(Morning(5, 8));
    Payment first = PlaySession(record);
    ASSERT_EQ(first.coins, 10);
  }
  FixedClock clock(Morning(5, 20));
  Payment second = PlaySession(record);
  EXPECT_EQ(second.coins, 0);
  EXPECT_EQ(second.hints, 0);
}

TEST(DailyReward, WaitsForTheTutorialToBeCompleted) {
  FixedClock clock(Morning(5));
  GameHarness game;
  game.Start();
  game.Seconds(6);
  UserData& user = UserData::Instance();
  EXPECT_EQ(user.totalCoin, 0);
  EXPECT_EQ(game.Screen(Brimble::POPUP_DAILY_REWARD), nullptr);
  user.tutorialCompleted = true;
  // Two frames are enough because the start's waiting time passed long ago and only the flag was
  // holding the reward back.
  game.Frames(2);
  EXPECT_EQ(user.totalCoin, 10);
  EXPECT_NE(game.Screen(Brimble::POPUP_DAILY_REWARD), nullptr);
}

// After nine payments the default table's third day is today's.
TEST(DailyReward, TheCalendarOpensThePaidDaysAndTodayWithTheGift) {
  FixedClock clock(Morning(5));
  GameHarness game;
  UserData& user = UserData::Instance();
  user.tutorialCompleted = true;
  user.SetCurrentItemDR(9);
  game.Start();
  game.Seconds(3.2f);  // the reward shows 3 s after the start, the gift opens 0.4 s later
  auto* calendar = dynamic_cast<PopupDailyReward*>(game.Screen(Brimble::POPUP_DAILY_REWARD));
  ASSERT_NE(calendar, nullptr);
  // Nine payments are one full round and two days: 9 % 7 = 2, the index of the third day.
  EXPECT_EQ(calendar->curIndex, 2);
  ASSERT_EQ(calendar->dailyItem.size(), 7u);
  EXPECT_EQ(StateOf(*calendar->dailyItem[0]), "Daily_Open_Many") << "10 coins and a hint";
  DailyRewardItem& second = *calendar->dailyItem[1];
  EXPECT_EQ(StateOf(second), "Daily_Open_One");
  EXPECT_EQ(second.img->sprite(), second.imgCoin);
  EXPECT_EQ(second.numLabel->text(), "x15");
  // Today's slot, index 2, is still locked here, because it opens together with the gift.
  for (size_t day = 2; day < 7; ++day) EXPECT_EQ(StateOf(*calendar->dailyItem[day]), "Daily_Lock") << day;

  auto* gift = dynamic_cast<PopupOpenGift*>(game.Screen(Brimble::POPUP_OPEN_GIFT));
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(std::string(gift->GetComponent<engine::Animator>()->GetCurrentState()), "Open_Gift_Many");
  EXPECT_EQ(gift->item1Num->text(), "x2");
  EXPECT_EQ(gift->item2Num->text(), "x20");
  // The payment is counted and the coins are added before the gift has opened, so the animation
  // only shows what is already in the record.
  EXPECT_EQ(user.CurrentItemDR(), 10);
  EXPECT_EQ(user.totalCoin, 20);

  game.Seconds(1);  // the gift opens and with it today's slot
  EXPECT_EQ(StateOf(*calendar->dailyItem[2]), "Daily_Open_Many");
  EXPECT_EQ(StateOf(*calendar->dailyItem[3]), "Daily_Lock");
}
