/*
 * Parses level rows and checks the values that LevelData works out from them. The first twelve
 * tab-separated cells are required and the later ones fall back to defaults. Times and fills come
 * from the thresholds and speeds together, so a change to one cell moves the rest of the curve.
 * Faults are collected in a ContentErrors list with their line and column.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "game/content/LevelData.h"

namespace {

// Takes the last row, so a caller may put other lines in front. Without errorsOut any error fails
// the test; with it the errors are handed over and the level is returned all the same. The table
// ends with this function, so the level must not refer back to it.
LevelData Parse(const std::string& row, ContentErrors* errorsOut = nullptr) {
  TextTable table = MyUtils::ReadTable(row, 0, "Categories/Test");
  ContentErrors errors;
  LevelData level(table, table.rows.back(), errors);
  if (errorsOut)
    *errorsOut = errors;
  else
    EXPECT_TRUE(errors.empty()) << errors.front().ToString();
  return level;
}

TEST(LevelData, WorkedCurve) {
  LevelData level = Parse(content_test::WorkedRow(3));
  EXPECT_EQ(level.id, 3);
  EXPECT_EQ(level.name, "Cup");
  EXPECT_EQ(level.description, "A cup\nof tea");
  EXPECT_FLOAT_EQ(level.ballMaxTime, 10);
  // Seconds per band: 0.5 / 0.25 = 2, then 0.2 / 0.2 = 1, 0.2 / 0.1 = 2 and 0.1 / 0.05 = 2.
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(level.listT[i], (std::array<float, 4>{2, 1, 2, 2})[i]) << i;
  // The third threshold is reached at 5 s, and the 0.09 up to minPerfect takes 1.8 s more at 0.05
  // per second. The exact time is the sum of the four bands.
  EXPECT_NEAR(level.GetPerfectDuration(), 6.8f, 1e-5);
  EXPECT_NEAR(level.GetExactPerfectDuration(), 7.0f, 1e-5);

  struct Point {
    float time, fill;
  } curve[] = {{0, 0},     {1, 0.25f},    {2, 0.5f}, {2.5f, 0.6f}, {3, 0.7f},  {4, 0.8f},
               {6, 0.95f}, {6.8f, 0.99f}, {7, 1.0f}, {8, 1.05f},   {10, 1.15f}};
  // Past 7 s the fill goes on at the last speed, so 10 s gives 1 + 3 * 0.05 = 1.15.
  for (const auto& p : curve) EXPECT_NEAR(level.GetPercentByTime(p.time), p.fill, 1e-5) << p.time << " s";
}

TEST(LevelData, SpeedAndStarsByPercentAreInclusiveAtTheTopOfEachBand) {
  LevelData level = Parse(content_test::WorkedRow(1));
  // 0.7 still has speed 0.2 and star 1, while 0.71 is in the next band. Above the top threshold
  // the last speed stays, but the star becomes -1.
  struct Case {
    float percent;
    float speed;
    int star;
  } cases[] = {{0, 0.25f, 0},   {0.5f, 0.25f, 0},  {0.51f, 0.2f, 1}, {0.7f, 0.2f, 1},      {0.71f, 0.1f, 2},
               {0.9f, 0.1f, 2}, {0.95f, 0.05f, 3}, {1.0f, 0.05f, 3}, {1.0001f, 0.05f, -1}, {1.5f, 0.05f, -1}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(level.GetSpeedByPercent(c.percent), c.speed) << c.percent;
    EXPECT_EQ(level.GetStarByPercent(c.percent), c.star) << c.percent;
  }
}

TEST(LevelData, OptionalColumnsKeepTheirDefaultsWhenTheRowEndsEarly) {
  // This row ends with ballMaxTime in cell 11, the last required one.
  LevelData twelve = Parse("7\t0.5\t0.7\t0.9\t1\t0.25\t0.2\t0.1\t0.05\tdesc\t12.5\t9");
  EXPECT_EQ(twelve.name, "this");
  EXPECT_FLOAT_EQ(twelve.minPerfect, 0.99f);
  EXPECT_FLOAT_EQ(twelve.maxPerfect, 1.05f);
  EXPECT_EQ(twelve.realID, 0);
  EXPECT_EQ(twelve.rewardCoin, 0);
  EXPECT_EQ(twelve._rewardWater, 0);
  EXPECT_FLOAT_EQ(twelve.extraX, 12.5f);
  EXPECT_NEAR(twelve.GetPerfectDuration(), 6.8f, 1e-5);

  LevelData full = Parse("7\t0.5\t0.7\t0.9\t1\t0.25\t0.2\t0.1\t0.05\tdesc\t0\t9\tJar\t0.98\t1.02\t7\t25\t3");
  EXPECT_EQ(full.name, "Jar");
  EXPECT_FLOAT_EQ(full.minPerfect, 0.98f);
  EXPECT_FLOAT_EQ(full.maxPerfect, 1.02f);
  EXPECT_EQ(full.realID, 7);
  EXPECT_EQ(full.rewardCoin, 25);
  EXPECT_EQ(full._rewardWater, 3);
  // The perfect time follows minPerfect: 5 s to P2, then 0.08 at 0.05 per second.
  EXPECT_NEAR(full.GetPerfectDuration(), 6.6f, 1e-5);
}

TEST(LevelData, BadCellsAreReportedWithLineAndColumn) {
  // The column is the cell at fault, counted from 0; for the row of 11 cells it is the first one
  // missing. A decimal comma, a fraction in a whole number, a number too large for a 32-bit int
  // and nan are refused.
  struct Case {
    std::string row;
    int column;
    std::string fragment;
  } cases[] = {
      {"1\t0.5\t0.7\t0.9\t1\t0.25\t0.2\t0.1\t0.05\tdesc\t0", 11, "at least 12 cells"},
      {"1\t0.5\t0.7\tnine\t1\t0.25\t0.2\t0.1\t0.05\tdesc\t0\t9", 3, "starPercent[2] \"nine\""},
      {"1\t0.5\t0.7\t0.9\t1\t0.25\t0,2\t0.1\t0.05\tdesc\t0\t9", 6, "starSpeed[1]"},
      {"1.5\t0.5\t0.7\t0.9\t1\t0.25\t0.2\t0.1\t0.05\tdesc\t0\t9", 0, "id \"1.5\" is not a whole number"},
      {"1\t0.5\t0.7\t0.9\t1\t0.25\t0.2\t0.1\t0.05\tdesc\t0\t9\tJar\t0.99\t1.05\t99999999999", 15, "realID"},
      {"1\t0.5\t0.7\t0.9\t1\t0.25\t0.2\t0.1\t0.05\tdesc\t0\tnan", 11, "ballMaxTime"},
  };
  for (const auto& c : cases) {
    ContentErrors errors;
    Parse("caption\n\n" + c.row, &errors);  // the level row is not the first line
    // One error per row: a row that is too short is not reported again cell by cell.
    ASSERT_EQ(errors.size(), 1u) << c.row;
    EXPECT_EQ(errors[0].source, "Categories/Test");
    EXPECT_EQ(errors[0].line, 3) << c.row;
    EXPECT_EQ(errors[0].column, c.column) << c.row;
    EXPECT_NE(errors[0].message.find(c.fragment), std::string::npos) << errors[0].message;
  }
}

TEST(LevelData, NumbersMayCarryASignOrSurroundingSpaces) {
  // The oddities sit in separate cells: a plus sign, a leading space before a bare point, a
  // trailing space, an exponent and a minus sign.
  LevelData level = Parse("+2\t .5\t0.7 \t0.9\t1e0\t0.25\t0.2\t0.1\t0.05\tdesc\t-3\t9");
  EXPECT_EQ(level.id, 2);
  EXPECT_FLOAT_EQ(level.starPercent[0], 0.5f);
  EXPECT_FLOAT_EQ(level.starPercent[3], 1.0f);
  EXPECT_FLOAT_EQ(level.extraX, -3);
}

// rewardWater depends on UserData, so its test runs on the content fixture.
class LevelDataReward : public content_test::ContentTest {};

TEST_F(LevelDataReward, LiquidRewardsOnlyWhileTheLiquidShopIsOpen) {
  LevelData level = Parse("4\t0.5\t0.7\t0.9\t1\t0.25\t0.2\t0.1\t0.05\td\t0\t9\tMug\t0.99\t1.05\t4\t20\t3");
  struct Case {
    std::int64_t shopWaterUnlock;
    int rewardWater;
  } cases[] = {{0, 0}, {-1, 0}, {1, 3}, {7, 3}, {0, 0}};
  // The values go up and back to 0 to show that rewardWater follows the shop state at each call,
  // while the stored _rewardWater stays 3.
  for (const auto& c : cases) {
    UserData::Instance().SetShop_water_unlock(c.shopWaterUnlock);
    EXPECT_EQ(level.rewardWater(), c.rewardWater) << c.shopWaterUnlock;
    EXPECT_EQ(level._rewardWater, 3);
  }
}

}  // namespace
