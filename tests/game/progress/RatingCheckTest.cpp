// The rating check after a first three-star finish of every fifth level
// without a coin reward: due when the local clock, read by its date and time
// of day, is past the stored next-showing moment.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ResultFixture.h"
#include "engine/nrbf/DateTime.h"

using testing_support::GameHarness;
using namespace result_fixture;

namespace {

constexpr std::int64_t DAY_MS = 86'400'000;

// Level 5 of category 1 is the fixture's placeholder row: the worked curve,
// no reward.
void AddFiveLevels(GameHarness& game) {
  pour_fixture::AddContent(game);
  game.AddContent("Categories/Cat0001.tsv",
                  "Name\tRequireStars\tRequireCrowns\tComingSoon\nFirst\t0\t0\t0\nLevel\tRealID\n"
                  "0\t0\n1\t0\n2\t0\n3\t0\n4\t0\n5\t0\n");
  game.AddPicture("Cat0000/lv_0000/lv_0000_shape", 200, 300);
}

std::int64_t UnixMs(engine::DateTime utc) {
  return (utc.ticks - engine::DateTime::UNIX_EPOCH_TICKS) / (engine::DateTime::TICKS_PER_SECOND / 1000);
}

struct RatingCase {
  const char* name;
  int level;
  std::int64_t utcOffsetSeconds;
  int nowHourUtc;
  bool due;
};

class RatingCheck : public ::testing::TestWithParam<RatingCase> {};

}  // namespace

// The stored moment is 12:00 UTC on the day; the clock's UTC hour and offset vary.
TEST_P(RatingCheck, DueByTheLocalDateAndTimeOfDay) {
  const RatingCase& check = GetParam();
  const engine::DateTime stored = engine::DateTime::FromCivil(2026, 6, 1, 12, 0, 0, engine::DateTimeKind::Utc);
  FixedClock clock(engine::DateTime::FromCivil(2026, 6, 1, check.nowHourUtc, 0, 0, engine::DateTimeKind::Utc),
                   check.utcOffsetSeconds);
  GameHarness game;
  AddFiveLevels(game);
  StartSecondSessionOfTheDay(game);
  UserData& user = UserData::Instance();
  user.nextSeeRating = UnixMs(stored);
  user.waitDayRating = 2;
  ASSERT_TRUE(PlayToVictory(game, check.level, THREE_STAR_HOLD));
  ASSERT_NE(TapToResult(game), nullptr);  // frame 1 after the result showed

  game.Frames(178);
  EXPECT_EQ(user.waitDayRating, 2) << "frame 179: not yet";
  EXPECT_FALSE(game.IsShown(Brimble::POPUP_RATING));
  game.Frames(1);
  EXPECT_EQ(user.waitDayRating, check.due ? 3 : 2);
  EXPECT_EQ(game.IsShown(Brimble::POPUP_RATING), check.due) << "the rating screen opens over the result when due";
  EXPECT_TRUE(game.IsShown(Brimble::POPUP_VICTORY_RESULT));
  EXPECT_EQ(user.nextSeeRating, UnixMs(stored) + (check.due ? 3 * DAY_MS : 0));
}

INSTANTIATE_TEST_SUITE_P(Clocks, RatingCheck,
                         ::testing::Values(RatingCase{"LocalPastUtcNot", 5, 2 * 3600, 11, true},
                                           RatingCase{"UtcPastLocalNot", 5, -2 * 3600, 13, false},
                                           RatingCase{"BothPast", 5, 0, 13, true},
                                           RatingCase{"NotAFifthLevel", 4, 0, 13, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RatingCheck, AFreshRecordIsDueAndWaitsOneDayFromTheEpoch) {
  GameHarness game;
  AddFiveLevels(game);
  StartSecondSessionOfTheDay(game);
  UserData& user = UserData::Instance();
  ASSERT_EQ(user.nextSeeRating, 0);
  ASSERT_TRUE(PlayToVictory(game, 5, THREE_STAR_HOLD));
  ASSERT_NE(TapToResult(game), nullptr);
  game.Seconds(3);
  EXPECT_EQ(user.waitDayRating, 1);
  EXPECT_EQ(user.nextSeeRating, DAY_MS);
}
