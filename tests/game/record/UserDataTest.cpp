// The player record's rules: first-run defaults, stars, crowns and retries,
// the sums and their gaps, sessions, and the accessors with their defaults.
#include "RecordFixture.h"

namespace {

using UserDataRules = RecordFixture;

TEST_F(UserDataRules, FirstRunDefaults) {
  UserData& record = UserData::Instance();
  EXPECT_EQ(record.currentCategory, 1);
  EXPECT_EQ(record.currentLevel, 1);
  EXPECT_TRUE(record.soundOn);
  EXPECT_TRUE(record.musicOn);
  EXPECT_EQ(record.totalStars, 0);
  EXPECT_EQ(record.numSessionInDay, 0);
  EXPECT_EQ(record.startDate, START);
  EXPECT_EQ(record.lastDate, START);
  EXPECT_EQ(record.stable_version_android, "0.0.0");
  EXPECT_EQ(record.feature_rating, 1);
  EXPECT_EQ(record.listCatInfo.Length(), 100u);
  // Category 0 exists and is unlocked beside category 1; slot 2 is the first empty one.
  for (int catId : {0, 1}) {
    ASSERT_NE(record.listCatInfo[catId], nullptr);
    EXPECT_TRUE(record.listCatInfo[catId]->unlocked);
    EXPECT_EQ(record.listCatInfo[catId]->catId, catId);
    EXPECT_EQ(record.listCatInfo[catId]->listLevelResult.Length(), 100000u);
  }
  EXPECT_EQ(record.listCatInfo[2], nullptr);
  // These checks read the fields and not the accessors, because an accessor would fill in the
  // table or the name and hide that a fresh record has none.
  EXPECT_TRUE(record.listRetryByLevel.empty());
  EXPECT_TRUE(record.userName.empty());
}

TEST_F(UserDataRules, CategoriesAreMadeOnFirstLookupWithinRange) {
  UserData& record = UserData::Instance();
  // The table has slots 0 to 99. An index outside them gives null and creates nothing, so callers
  // with an unchecked id must test the result.
  EXPECT_EQ(record.GetCategoryInfo(-1), nullptr);
  EXPECT_EQ(record.GetCategoryInfo(100), nullptr);
  CategoryInfo* category = record.GetCategoryInfo(7);
  ASSERT_NE(category, nullptr);
  EXPECT_EQ(category->catId, 7);
  EXPECT_FALSE(category->unlocked);
  EXPECT_FALSE(category->isComplete);
  // A second lookup returns the object made by the first, so changes made through the pointer stay
  // in the record.
  EXPECT_EQ(record.GetCategoryInfo(7), category);
  // A record from a file with a shorter table grows to 100 slots, keeping its entries.
  record.listCatInfo.Resize(3);
  // Asking for a category beyond the shortened table is what makes it grow back. Category 7 was
  // cut off by the resize, while category 1 lay within the three slots that were kept.
  ASSERT_NE(record.GetCategoryInfo(99), nullptr);
  EXPECT_EQ(record.listCatInfo.Length(), 100u);
  EXPECT_NE(record.listCatInfo[1], nullptr);
}

TEST_F(UserDataRules, BestStarsFirstPassAndRetries) {
  UserData& record = UserData::Instance();
  // The return value tells whether this was the first pass of the level, which is also when the
  // totals are recomputed.
  EXPECT_TRUE(record.UpdateLevelInfo(1, 4, 3, false));  // first pass: old star -1
  LevelInfo* level = record.GetLevelInfoByUID(10004);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->star, 3);
  // The index is the number of stars of a finish, so one finish with 3 stars puts a 1 in the last
  // slot.
  EXPECT_EQ(level->listRetryByStar, (std::vector<std::int32_t>{0, 0, 0, 1}));
  // Levels 1 to 3 exist with no stars, so the sum reaches level 4.
  for (int id = 1; id <= 3; ++id) record.GetCategoryInfo(1)->GetLevelInfo(id);
  // Without levels 1 to 3 the sum would stop at once and be 0. They hold -1 star each, which adds
  // nothing, so level 4 alone gives 3.
  EXPECT_EQ(record.CountTotalStars(), 3);

  // A worse finish keeps the best star and does not recompute the totals.
  record.GetCategoryInfo(1)->GetLevelInfo(1).star = 2;
  EXPECT_FALSE(record.UpdateLevelInfo(1, 4, 2, false));
  EXPECT_EQ(level->star, 3);
  EXPECT_EQ(level->listRetryByStar, (std::vector<std::int32_t>{0, 0, 1, 1}));
  // CountTotalStars() above also stored its result here. Level 1 has 2 stars by now, yet the field
  // stays at 3 until something recomputes it.
  EXPECT_EQ(record.totalStars, 3);

  // A level whose record shows 0 stars also counts as a first pass.
  record.GetCategoryInfo(1)->GetLevelInfo(5).star = 0;
  EXPECT_TRUE(record.UpdateLevelInfo(1, 5, 1, false));
  // The first pass of level 5 recomputes the total: 2 from level 1, 3 from level 4 and 1 from
  // level 5; levels 2 and 3 add nothing.
  EXPECT_EQ(record.totalStars, 2 + 3 + 1);
}

TEST_F(UserDataRules, CrownCountsFinishesUpToTheFirstCrown) {
  UserData& record = UserData::Instance();
  record.UpdateLevelInfo(2, 1, 2, false);
  record.UpdateLevelInfo(2, 1, 3, false);
  LevelInfo& level = record.GetCategoryInfo(2)->GetLevelInfo(1);
  // Two finishes without a crown are counted already. The crowned one makes it 3, and from then on
  // the counter stands still.
  EXPECT_EQ(level.retryToCrown, 2);
  EXPECT_FALSE(level.isCrown);
  record.UpdateLevelInfo(2, 1, 3, true);
  EXPECT_TRUE(level.isCrown);
  EXPECT_EQ(level.retryToCrown, 3);
  record.UpdateLevelInfo(2, 1, 3, false);
  record.UpdateLevelInfo(2, 1, 1, false);
  // A later finish without a crown does not take the crown away.
  EXPECT_TRUE(level.isCrown);
  EXPECT_EQ(level.retryToCrown, 3);
  // The retry table goes on counting after the crown: of the five finishes one had 1 star, one had
  // 2 and three had 3.
  EXPECT_EQ(level.listRetryByStar, (std::vector<std::int32_t>{0, 1, 1, 3}));
}

TEST_F(UserDataRules, SumsStopAtTheFirstGapPassedLevelsSkipIt) {
  UserData& record = UserData::Instance();
  CategoryInfo& category = *record.GetCategoryInfo(1);
  const int stars[] = {3, 1, 2, 2, 0, 3, 2};  // levels 1 to 7; level 5 gets no record
  for (int id = 1; id <= 7; ++id) {
    // Skipping the lookup is what leaves the gap, because GetLevelInfo() would create the level.
    if (id == 5) continue;
    LevelInfo& level = category.GetLevelInfo(id);
    level.star = stars[id - 1];
    level.isCrown = id % 2 == 1;  // 1, 3, 7
  }
  category.GetLevelInfo(8);  // never passed: star -1 adds nothing
  EXPECT_EQ(category.GetTotalStars(), 3 + 1 + 2 + 2);
  // Levels 1 and 3 count; the crown of level 7 lies behind the gap. The count of passed levels
  // below does not stop there and finds levels 1 to 4, 6 and 7.
  EXPECT_EQ(category.GetTotalCrowns(), 2);
  EXPECT_EQ(category.GetTotalPassedLevel(), 6);

  // The record's sums stop at the first missing category in the same way:
  // category 3 exists but category 2 does not.
  record.GetCategoryInfo(3)->GetLevelInfo(1).star = 3;
  // The 3 stars of category 3 are not counted yet, so the sum is that of category 1 alone.
  EXPECT_EQ(record.CountTotalStars(), 8);
  EXPECT_EQ(record.CountTotalCrowns(), 2);
  // A mere lookup closes the gap, since it creates the category. The next sum gets past it: 8 + 0
  // + 3 = 11.
  record.GetCategoryInfo(2);
  EXPECT_EQ(record.CountTotalStars(), 11);
}

TEST_F(UserDataRules, LevelByUniqueId) {
  UserData& record = UserData::Instance();
  // 30012 is 3 * 10000 + 12. Neither category 3 nor its level 12 exists yet, so the lookup creates
  // both, the level with -1 star.
  LevelInfo* level = record.GetLevelInfoByUID(30012);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->levelId, 12);
  EXPECT_EQ(level->star, -1);
  EXPECT_EQ(level->listRetryByStar.size(), 4u);
  EXPECT_EQ(level, &record.GetCategoryInfo(3)->GetLevelInfo(12));
  EXPECT_EQ(record.GetLevelInfoByUID(1000001), nullptr);  // category 100
}

TEST_F(UserDataRules, UserNamesShareOneDeviceIdAndKeepIt) {
  UserData& record = UserData::Instance();
  const std::string expected = "user" + engine::Application::DeviceUniqueIdentifier();
  EXPECT_EQ(expected.size(), 4u + 32u);
  // The first read stores the name in its field, and later reads return the field. That is why the
  // change of folder below leaves the name as it is.
  EXPECT_EQ(record.UserName(), expected);
  EXPECT_EQ(record.UserID(), expected);
  EXPECT_EQ(record.UserDisplayName(), expected);
  EXPECT_EQ(record.userName, expected);
  EXPECT_EQ(record.id, expected);
  EXPECT_EQ(record.displayName, expected);
  // Another data folder has another device id; the names read once stay.
  testing_support::TempDir other;
  // The path is process-wide and points to a folder that is removed when this test ends; the next
  // SetUp() sets a new one.
  engine::Application::SetPersistentDataPath(other.path());
  EXPECT_NE(engine::Application::DeviceUniqueIdentifier(), expected.substr(4));
  EXPECT_EQ(record.UserName(), expected);
  EXPECT_EQ(record.UserAvatarBase64(), "");
}

TEST_F(UserDataRules, SessionsByLocalCalendarDay) {
  UserData& record = UserData::Instance();
  testing_support::LogCapture log;
  // The fresh record has 0 sessions and a last date of today, so the first call counts up to 1.
  EXPECT_EQ(record.UpdateSession(), 1);
  engine::DateTime::FixClock(START.AddSeconds(3600), 0);
  EXPECT_EQ(record.UpdateSession(), 2);
  // The logged numbers are days of the year: 31 + 29 + 11 = 71 for 11 March in the leap year 2024.
  EXPECT_TRUE(log.Contains("UpdateSession => now: 71 -- lastDate: 71 -- stable_version_ios: "));
  EXPECT_EQ(record.GetPlayedDay(), 0);

  engine::DateTime::FixClock(START.AddSeconds(86400), 0);
  EXPECT_EQ(record.GetPlayedDay(), 1);
  EXPECT_EQ(record.UpdateSession(), 1);
  // The last date began as the Utc time of the first run; updating the session replaces it with
  // local time.
  EXPECT_EQ(record.lastDate.kind, engine::DateTimeKind::Local);
  // The same day of the year a year later counts as the same day.
  engine::DateTime::FixClock(engine::DateTime::FromCivil(2025, 3, 13, 9, 0, 0, engine::DateTimeKind::Utc), 0);
  // 12 March 2024 is day 31 + 29 + 12 = 72 and 13 March 2025 is day 31 + 28 + 13 = 72, so the year
  // does not enter the comparison.
  EXPECT_EQ(record.UpdateSession(), 2);
  // Local time decides the day: 23:30 UTC is already the next day at UTC+2.
  engine::DateTime::FixClock(engine::DateTime::FromCivil(2025, 3, 13, 23, 30, 0, engine::DateTimeKind::Utc), 2 * 3600);
  // With the offset the local time is 01:30 on 14 March, day 73, and the count starts again at 1.
  EXPECT_EQ(record.UpdateSession(), 1);
}

TEST_F(UserDataRules, TunableValuesTakeTheirDefaultsWhenUnset) {
  UserData& record = UserData::Instance();
  // The host is held for the whole process and not in the record. The fixture does not clear it,
  // so the last line of this test has to.
  UserData::SetWorldTimeHost("http://time.example");
  EXPECT_EQ(record.FilterByLevels(), "easy");
  EXPECT_EQ(record.Fail_count_for_hint(), 3);
  EXPECT_EQ(record.Force_update_version(), "0.0.0");
  EXPECT_EQ(record.Url_playstore(), "");
  EXPECT_EQ(record.Url_timestamp(), "http://time.example/handlers/GetData.ashx?action=GCTData");
  EXPECT_EQ(record.Url_timestamp_param(), "serverTimeStamp");
  EXPECT_EQ(record.Get_time_interval(), 60);
  EXPECT_EQ(record.Daily_reward(), UserData::DEFAULT_DAILY_REWARD);
  EXPECT_EQ(record.Level_coin_reward(), "0_0_0_0_0");
  EXPECT_EQ(record.Shop_water_unlock(), 0);
  EXPECT_EQ(record.Data_shop_hand(), R"({"randomPrice":60,"coinAd":20,"numItem":12})");
  // The defaults are now part of the record.
  EXPECT_EQ(record._filterByLevels, "easy");
  EXPECT_EQ(record.fail_count_for_hint, 3);
  EXPECT_EQ(record.url_timestamp_param, "serverTimeStamp");
  EXPECT_EQ(record.get_time_interval, 60);
  EXPECT_FALSE(record.daily_reward.empty());
  EXPECT_EQ(record.data_shop_hand, UserData::DEFAULT_DATA_SHOP_HAND);

  // Values at or below the threshold read as the default; set values stay.
  record.fail_count_for_hint = -2;
  record.get_time_interval = 0;
  record.SetFilterByLevels("hard");
  record.url_timestamp = "http://elsewhere";
  EXPECT_EQ(record.Fail_count_for_hint(), 3);
  EXPECT_EQ(record.Get_time_interval(), 60);
  EXPECT_EQ(record.FilterByLevels(), "hard");
  EXPECT_EQ(record.Url_timestamp(), "http://elsewhere");
  record.get_time_interval = 5;
  EXPECT_EQ(record.Get_time_interval(), 5);
  UserData::SetWorldTimeHost({});
}

TEST_F(UserDataRules, DailyRewardTable) {
  UserData& record = UserData::Instance();
  const auto* table = record.DailyRewardJSON();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->size(), 7u);
  const int coins[] = {10, 15, 20, 25, 30, 35, 40};
  const int hints[] = {1, 0, 2, 0, 3, 0, 0};
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ((*table)[i].coin, coins[i]);
    EXPECT_EQ((*table)[i].hint, hints[i]);
  }
  record.SetDaily_reward(R"({"dailyReward":[{"coin":5},{"hint":2,"coin":1}]})");
  ASSERT_NE(record.DailyRewardJSON(), nullptr);
  ASSERT_EQ(record.DailyRewardJSON()->size(), 2u);
  // A key missing from an entry reads as 0, and the order of the keys plays no part.
  EXPECT_EQ((*record.DailyRewardJSON())[0].hint, 0);
  EXPECT_EQ((*record.DailyRewardJSON())[1].hint, 2);

  testing_support::LogCapture log;
  record.SetDaily_reward(R"({"other":[]})");
  // Valid JSON without the expected list also gives null, so callers must test the pointer even
  // when the text parses.
  EXPECT_EQ(record.DailyRewardJSON(), nullptr);
  record.SetDaily_reward("{not json");
  EXPECT_EQ(record.DailyRewardJSON(), nullptr);
  EXPECT_TRUE(log.Contains("daily_reward: not valid JSON"));
  // An empty text falls back to the built-in table.
  record.SetDaily_reward("");
  ASSERT_NE(record.DailyRewardJSON(), nullptr);
  EXPECT_EQ(record.DailyRewardJSON()->size(), 7u);
}

TEST_F(UserDataRules, LevelCoinRewardTable) {
  UserData& record = UserData::Instance();
  EXPECT_EQ(record.LevelCoinReward(), (std::vector<std::int32_t>{0, 0, 0, 0, 0}));
  record.SetLevel_coin_reward("0_10_20_30_50");
  EXPECT_EQ(record.LevelCoinReward(), (std::vector<std::int32_t>{0, 10, 20, 30, 50}));
  EXPECT_EQ(record.Level_coin_reward(), "0_10_20_30_50");
  testing_support::LogCapture log;
  record.SetLevel_coin_reward("5_x_7");
  // A part that is no integer becomes 0 and keeps its place, so the 7 stays at index 2 and does
  // not move up to the level result before it.
  EXPECT_EQ(record.LevelCoinReward(), (std::vector<std::int32_t>{5, 0, 7}));
  EXPECT_TRUE(log.Contains("\"x\" is no integer"));
}

TEST_F(UserDataRules, OwnedThingsAndTheirFallbacks) {
  UserData& record = UserData::Instance();
  EXPECT_EQ(record.ListWater().size(), 100u);
  EXPECT_TRUE(record.HasGotWater(1));
  // Ids 0 and 2 are inside the table but not owned; -1 and 100 lie just outside it and have to
  // give false without an access to the table.
  for (int id : {0, 2, -1, 100}) EXPECT_FALSE(record.HasGotWater(id)) << id;
  EXPECT_EQ(record.CurrentWater(), 1);
  EXPECT_EQ(record.currentWater, 1);
  record.SetCurrentWater(-4);
  // A value below the range reads as the default item 1, not as the negative number that was set.
  EXPECT_EQ(record.CurrentWater(), 1);

  ASSERT_EQ(record.ListUnlockedHand().size(), 200u);
  EXPECT_TRUE(record.ListUnlockedHand()[0]);
  EXPECT_FALSE(record.ListUnlockedHand()[1]);
  record.SetCurrentHandSkin(-1);
  EXPECT_EQ(record.CurrentHandSkin(), 0);
  // The accessor writes its correction back, so the next save stores 0 and not -1.
  EXPECT_EQ(record._currentHandSkin, 0);
  record.SetCurrentHandSkin(5);
  EXPECT_EQ(record.CurrentHandSkin(), 5);

  record.SetCurrentItemDR(-3);
  EXPECT_EQ(record.CurrentItemDR(), 0);
  EXPECT_EQ(record.currentItemDR, 0);

  EXPECT_EQ(record.ListRetryByLevel().size(), 100000u);
  // Stands for a record with a short table. The accessor extends it to full length, keeps the 4
  // and 5 at their places and fills the rest with 0.
  record.listRetryByLevel = {4, 5};
  EXPECT_EQ(record.ListRetryByLevel().size(), 100000u);
  EXPECT_EQ(record.ListRetryByLevel()[1], 5);
  EXPECT_EQ(record.ListRetryByLevel()[99999], 0);

  record.NextLevel();
  EXPECT_EQ(record.currentLevel, 2);
}

}  // namespace
