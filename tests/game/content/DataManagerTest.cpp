/*
 * Writes small tab-separated tables into a scratch resource folder, loads them through the data
 * manager and checks the categories, levels and log messages that result. Category 0 is the master
 * table holding the level rows, and the other categories refer to those rows by realID. A filter
 * can swap in a variant of the master table, and the tables are read again when the filter
 * changes. Tables must therefore be written before the first load, and a log capture has to exist
 * before the load whose messages it checks.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "game/content/DataManager.h"

namespace {

using content_test::CategoryTable;
using content_test::Header;
using content_test::MasterTable;

class DataManagerTest : public content_test::ContentTest {
 protected:
  // Reaching the instance for the first time already loads with the player's filter; the call
  // after it reloads only if the given filter differs. Write the tables before calling this.
  DataManager& Loaded(std::string_view filter = "easy") {
    DataManager& data = DataManager::Instance();
    data.InitCategories(filter);
    return data;
  }
};

TEST_F(DataManagerTest, CategoriesAreNumberedByTableName) {
  Write("Categories/Cat0000", MasterTable(20));
  Write("Categories/Cat0002", CategoryTable("Second: Garden", {11, 12}, 30));
  // This table is written last but numbered 1, so the order of writing cannot decide the index.
  // Its blank lines and Windows line ends must be skipped without shifting the header fields or
  // adding levels.
  Write("Categories/Cat0001", "Name\n\nFirst\t0\t5\t0\r\n\r\nLevel\tRealID\r\n0\t0\r\n1\t3\r\n2\t4\r\n3\t5\r\n");
  DataManager& data = Loaded();
  ASSERT_EQ(data.GetTotalCategories(), 3);
  // The master table holds 21 rows, 0 to 20; the placeholder row 0 is not counted as a level.
  EXPECT_EQ(data.GetTotalLevel(0), 20);
  EXPECT_EQ(data.GetCategoryData(1).name, "First");
  EXPECT_EQ(data.GetCategoryData(1).requireCrowns, 5);
  EXPECT_EQ(data.GetTotalLevel(1), 3);
  EXPECT_EQ(data.GetCategoryData(2).name, "Second: Garden");
  EXPECT_EQ(data.GetCategoryData(2).requireStars, 30);
  EXPECT_EQ(data.GetTotalLevel(2), 2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(data.GetCategoryData(i).index, i);
}

TEST_F(DataManagerTest, ATableOfThreeRowsOrFewerIsAnEmptyCategory) {
  Write("Categories/Cat0000", MasterTable(3));
  // Three rows and no level row: not even the name and requirements are taken from it. The next
  // table has a fourth row, the placeholder, so its header is read.
  Write("Categories/Cat0001", "Name\nShort\t5\t5\t1\nLevel\tRealID\n");
  Write("Categories/Cat0002", "Name\tStars\tCrowns\tSoon\nSoon\t90\t12\t1\nLevel\tRealID\n0\t0\n");
  DataManager& data = Loaded();
  const CategoryData& shortTable = data.GetCategoryData(1);
  // The total is one less than the number of stored rows, so -1 means that nothing was loaded,
  // while 0 means a placeholder without levels.
  EXPECT_EQ(shortTable.GetTotalLevels(), -1);
  EXPECT_EQ(shortTable.name, "");
  EXPECT_EQ(shortTable.requireStars, 0);
  EXPECT_FALSE(shortTable.isComingsoon);
  EXPECT_EQ(data.GetTotalLevel(2), 0);
  EXPECT_TRUE(data.GetCategoryData(2).isComingsoon);
}

TEST_F(DataManagerTest, OtherCategoriesShareTheMasterRowsAndLeaveTheirPositionInIt) {
  Write("Categories/Cat0000", MasterTable(20));
  Write("Categories/Cat0001", CategoryTable("One", {1, 2}));
  Write("Categories/Cat0002", CategoryTable("Two", {13, 14, 15, 16, 17}));
  DataManager& data = Loaded();

  auto master = data.GetDataLevel(0, 17);
  ASSERT_NE(master, nullptr);
  EXPECT_EQ(master->index, 17);
  // Level 5 of category 2 has realID 17, so the lookup returns the master's own entry and writes 5
  // into its index.
  auto viaCategory = data.GetDataLevel(2, 5);
  EXPECT_EQ(viaCategory, master);
  EXPECT_EQ(viaCategory->realID, 17);
  // The pointer taken earlier sees the change because no copy is made. An index is therefore valid
  // only until the same row is fetched through another category.
  EXPECT_EQ(master->index, 5);
  // A master lookup returns the entry as it is, with the last position left in it.
  EXPECT_EQ(data.GetDataLevel(0, 17)->index, 5);
  EXPECT_EQ(data.GetDataLevel(1, 2)->realID, 2);
  EXPECT_EQ(data.GetDataLevel(1, 2)->index, 2);
}

TEST_F(DataManagerTest, LevelsAndCategoriesThatDoNotExistAreEmpty) {
  Write("Categories/Cat0000", MasterTable(2));
  Write("Categories/Cat0001", CategoryTable("One", {1, 2}));
  DataManager& data = Loaded();
  testing_support::LogCapture log;
  // The category has the placeholder and levels 1 and 2, so 3 is the first number past the end.
  EXPECT_EQ(data.GetDataLevel(1, 3), nullptr);
  EXPECT_EQ(data.GetDataLevel(1, -1), nullptr);
  EXPECT_EQ(data.GetDataLevel(4, 1), nullptr);
  // An unknown category answers with the same -1 as one that was left empty.
  EXPECT_EQ(data.GetTotalLevel(4), -1);
  EXPECT_TRUE(log.Contains("no level 3 in category 1"));
}

TEST_F(DataManagerTest, TablesAreReadAgainOnlyWhenTheFilterChanges) {
  Write("Categories/Cat0000", MasterTable(2));
  DataManager& data = Loaded("easy");
  EXPECT_EQ(data.curFilterLevel, "easy");
  // Writing also drops the cached resources, so the unchanged total of 2 below comes from the
  // manager keeping its tables and not from a stale text.
  Write("Categories/Cat0000", MasterTable(5));
  data.InitCategories("easy");
  EXPECT_EQ(data.GetTotalLevel(0), 2);
  data.InitCategories("hard");
  EXPECT_EQ(data.GetTotalLevel(0), 5);
  EXPECT_EQ(data.curFilterLevel, "hard");
}

TEST_F(DataManagerTest, AnEmptyFilterIsThePlayersAndIsReadOnce) {
  Write("Categories/Cat0000", MasterTable(2));
  Write("ABTest/Cat0000Easy", MasterTable(4));
  // The easy variant with 4 levels wins over the shipped table with 2, which shows that the first
  // load already used the filter.
  DataManager& data = DataManager::Instance();  // first use loads with the player's filter
  EXPECT_EQ(data.curFilterLevel, "easy");
  EXPECT_EQ(data.GetTotalLevel(0), 4);
  Write("ABTest/Cat0000Easy", MasterTable(6));
  // An empty filter is resolved to the player's, here "easy", before it is compared with the
  // current one; nothing differs, so the new six-level table is not read.
  data.InitCategories("");
  EXPECT_EQ(data.GetTotalLevel(0), 4);

  Write("ABTest/Cat0000Hard", MasterTable(5));
  UserData::Instance().SetFilterByLevels("hard");
  // The same empty argument now resolves to "hard", which does differ and triggers the reload.
  data.InitCategories("");
  EXPECT_EQ(data.curFilterLevel, "hard");
  EXPECT_EQ(data.GetTotalLevel(0), 5);
}

TEST_F(DataManagerTest, AVariantReplacesTheMasterTableForItsFilter) {
  Write("Categories/Cat0000", MasterTable(2));
  Write("Categories/Cat0001", CategoryTable("One", {1, 2}));
  Write("ABTest/Cat0000Easy", MasterTable(3));
  Write("ABTest/Cat0000Hard", MasterTable(4));
  struct Case {
    std::string_view filter;
    int levels;
  } cases[] = {{"easy", 3}, {"hard", 4}, {"medium", 2}, {"fiendish", 2}, {"easy", 3}};
  // Filters without a variant fall back to the shipped 2 levels. Coming back to "easy" at the end
  // shows that the earlier switches left nothing behind.
  DataManager& data = DataManager::Instance();
  for (const auto& c : cases) {
    data.InitCategories(c.filter);
    EXPECT_EQ(data.GetTotalLevel(0), c.levels) << c.filter;
    EXPECT_EQ(data.GetTotalCategories(), 2) << c.filter;
    EXPECT_EQ(data.GetDataLevel(1, 2)->realID, 2) << c.filter;
  }
}

TEST_F(DataManagerTest, ABrokenTableIsLoggedWhereItIsBrokenAndLeftEmpty) {
  std::string master = MasterTable(4);
  // Line 6 is level 2; its starSpeed[1] (column 6) is not a number.
  const std::string speed = "\n2\t0.5\t0.7\t0.9\t1.0\t0.25\t0.2\t";
  // The search text begins with the line break so that it matches the row whose id is 2. In the
  // logged position lines count from 1 and columns from 0, so the second speed, after the id, four
  // thresholds and one speed, is column 6.
  master.replace(master.find(speed), speed.size(), "\n2\t0.5\t0.7\t0.9\t1.0\t0.25\tfast\t");
  Write("Categories/Cat0000", master);
  Write("Categories/Cat0001", CategoryTable("One", {1, 2}));
  testing_support::LogCapture log;
  DataManager& data = Loaded();
  EXPECT_TRUE(log.Contains("Categories/Cat0000 line 6, column 6: starSpeed[1] \"fast\" is not a number"));
  EXPECT_TRUE(log.Contains("Categories/Cat0000 has content errors, category 0 is left empty"));
  // Without the master table no category can point into it.
  EXPECT_TRUE(log.Contains("Categories/Cat0001 line 5, column 1: realID 1 is not a row of the master table"));
  EXPECT_EQ(data.GetTotalCategories(), 2);
  EXPECT_EQ(data.GetTotalLevel(0), -1);
  // The category's own table is well formed, but its realIDs have nothing to refer to, so one bad
  // master cell empties it too.
  EXPECT_EQ(data.GetTotalLevel(1), -1);
  EXPECT_EQ(data.GetDataLevel(1, 1), nullptr);
}

TEST_F(DataManagerTest, ABrokenCategoryKeepsTheIdsOfTheOthers) {
  Write("Categories/Cat0000", MasterTable(4));
  Write("Categories/Cat0001", "Name\nOne\tmany\t0\t0\nLevel\n0\t0\n1\n2\t9\n");
  Write("Categories/Cat0002", CategoryTable("Two", {3, 4}));
  testing_support::LogCapture log;
  DataManager& data = Loaded();
  EXPECT_TRUE(log.Contains("Categories/Cat0001 line 2, column 1: requireStars \"many\" is not a whole number"));
  EXPECT_TRUE(log.Contains("Categories/Cat0001 line 5, column 1: realID is missing"));
  EXPECT_TRUE(log.Contains("Categories/Cat0001 has content errors, category 1 is left empty"));
  EXPECT_EQ(data.GetTotalLevel(1), -1);
  // The broken category keeps its slot as an empty one, otherwise the third table would move down
  // to index 1.
  EXPECT_EQ(data.GetCategoryData(2).name, "Two");
  EXPECT_EQ(data.GetDataLevel(2, 2)->realID, 4);
}

TEST_F(DataManagerTest, ALevelPointingOutsideTheMasterTableBreaksItsCategory) {
  Write("Categories/Cat0000", MasterTable(4));
  // The master rows run from 0 to 4, so realID 5 is one past the end. The valid level 1 is dropped
  // along with it, since a category is kept whole or not at all.
  Write("Categories/Cat0001", CategoryTable("One", {1, 5}));
  testing_support::LogCapture log;
  DataManager& data = Loaded();
  EXPECT_TRUE(log.Contains("Categories/Cat0001 line 6, column 1: realID 5 is not a row of the master table"));
  EXPECT_EQ(data.GetTotalLevel(1), -1);
  EXPECT_EQ(data.GetTotalLevel(0), 4);
}

TEST_F(DataManagerTest, ABrokenVariantKeepsTheShippedMasterTable) {
  Write("Categories/Cat0000", MasterTable(3));
  Write("ABTest/Cat0000Medium", Header("All") + "0\t0.5\n");
  testing_support::LogCapture log;
  DataManager& data = Loaded("medium");
  // The row has cells 0 and 1, so the reported column 2 is the first one missing.
  EXPECT_TRUE(log.Contains("ABTest/Cat0000Medium line 4, column 2: a level row needs at least 12 cells"));
  EXPECT_TRUE(log.Contains("ABTest/Cat0000Medium has content errors, keeping the master table as shipped"));
  // A broken variant is discarded as a whole and the three shipped levels stay, unlike a broken
  // master table, which leaves category 0 empty.
  EXPECT_EQ(data.GetTotalLevel(0), 3);
}

}  // namespace
