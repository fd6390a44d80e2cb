/*
 * Runs CheckLevelTables over tables written by the tests, and over those the game ships, and looks
 * at what it reports. Errors make Passed false while remarks leave it true; both name their table,
 * a line counted from 1 and a cell counted from 0. Has looks for one such entry, and Dump prints
 * the list when an expectation fails. In the master tables built here, three header lines and row
 * 0 come first, so level n stands on line n + 4.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ContentFixture.h"
#include "game/content/DataManager.h"
#include "game/content/LevelCheck.h"

namespace {

using content_test::CategoryTable;
using content_test::Header;
using content_test::MasterTable;
using content_test::WorkedRow;

// Source, line and column must match exactly, but the message need only contain the fragment, so
// the wording around it may change.
bool Has(const ContentErrors& errors, std::string_view source, int line, int column, std::string_view fragment) {
  return std::any_of(errors.begin(), errors.end(), [&](const ContentError& e) {
    return e.source == source && e.line == line && e.column == column && e.message.find(fragment) != std::string::npos;
  });
}

std::string Dump(const ContentErrors& errors) {
  std::string text;
  for (const auto& e : errors) text += e.ToString() + "\n";
  return text;
}

class LevelCheckTest : public content_test::ContentTest {};

TEST_F(LevelCheckTest, SoundTablesPass) {
  Write("Categories/Cat0000", MasterTable(3));
  Write("Categories/Cat0001", CategoryTable("One", {1, 2, 3}));
  Write("ABTest/Cat0000Hard", MasterTable(3));
  LevelTablesCheck check = CheckLevelTables();
  EXPECT_TRUE(check.Passed()) << Dump(check.errors);
  EXPECT_TRUE(check.remarks.empty()) << Dump(check.remarks);
  ASSERT_EQ(check.masters.size(), 2u);
  EXPECT_EQ(check.masters[1].source, "ABTest/Cat0000Hard");
  EXPECT_EQ(check.masters[0].levels.size(), 3u);
  EXPECT_EQ(check.masters[0].levels[2].line, 7);
}

TEST_F(LevelCheckTest, EveryFaultOfEveryTableIsListedWithItsPlace) {
  std::string master = Header("All") + WorkedRow(0) + "\n" + WorkedRow(1) + "\n" +
                       "2\t0.5\t0.7\t0.9\t1\t0.25\t0.2\t0.1\t0.05\tshort\n" +  // line 6: 10 cells
                       WorkedRow(3, 4) + "\n" +                                // line 7: realID is not its row
                       WorkedRow(4) + "\n";
  Write("Categories/Cat0000", master);
  Write("Categories/Cat0001", CategoryTable("One", {1, 2, 9}));
  Write("Categories/Cat0002", "Name\nTwo\t0\tsome\t0\nLevel\n0\t0\n1\tone\n");
  Write("ABTest/Cat0000Easy", Header("All") + WorkedRow(0) + "\n" + WorkedRow(1) + "\n");

  LevelTablesCheck check = CheckLevelTables();
  const auto& errors = check.errors;
  EXPECT_FALSE(check.Passed());
  // A short row is reported at the first cell it lacks: ten cells are 0 to 9, so the column is 10.
  EXPECT_TRUE(Has(errors, "Categories/Cat0000", 6, 10, "at least 12 cells")) << Dump(errors);
  EXPECT_TRUE(Has(errors, "Categories/Cat0000", 7, 15, "realID 4 is not the row's own level number")) << Dump(errors);
  EXPECT_TRUE(Has(errors, "Categories/Cat0001", 7, 1, "realID 9 is not a row of the master table Categories/Cat0000"))
      << Dump(errors);
  EXPECT_TRUE(Has(errors, "Categories/Cat0002", 2, 2, "requireCrowns \"some\""));
  EXPECT_TRUE(Has(errors, "Categories/Cat0002", 5, 1, "realID \"one\""));
  // The variant has one level: category 1 points past it twice.
  EXPECT_TRUE(Has(errors, "Categories/Cat0001", 6, 1, "master table ABTest/Cat0000Easy"));
  EXPECT_TRUE(Has(errors, "Categories/Cat0001", 7, 1, "master table ABTest/Cat0000Easy"));
  // The count rules out follow-on errors. Category 1 also lists realID 2, whose master row is too
  // short, yet that is not reported as missing from the main table.
  EXPECT_EQ(errors.size(), 7u) << Dump(errors);
}

TEST_F(LevelCheckTest, UnplayableLevelsFailAndNarrowStarWindowsAreNoted) {
  std::string master = Header("All") + WorkedRow(0) + "\n" +
                       // line 5: bursts at 7.5 s, before the overflow at 8 s
                       "1\t0.5\t0.7\t0.9\t1\t0.25\t0.2\t0.1\t0.05\td\t0\t7.5\tA\t0.99\t1.05\t1\n" +
                       // line 6: a 1-star band that no rounded fill lands in
                       "2\t0.5\t0.503\t0.9\t1\t0.25\t0.2\t0.1\t0.05\td\t0\t10\tB\t0.99\t1.05\t2\n";
  Write("Categories/Cat0000", master);
  Write("Categories/Cat0001", CategoryTable("One", {1, 2}));
  LevelTablesCheck check = CheckLevelTables();
  // The overflow at 8 s is 7 s up to a fill of 1, then another 0.05 at 0.05 per second up to
  // maxPerfect. Cell 11 holds ballMaxTime.
  EXPECT_TRUE(Has(check.errors, "Categories/Cat0000", 5, 11, "level 1 (A): ballMaxTime 7.50 s bursts before"))
      << Dump(check.errors);
  EXPECT_EQ(check.errors.size(), 1u) << Dump(check.errors);
  // Level 2 can still be played, so its narrow band adds a remark and no error.
  EXPECT_TRUE(Has(check.remarks, "Categories/Cat0000", 6, 2, "level 2 (B): holds for 1 star span 0 frames"))
      << Dump(check.remarks);
}

TEST_F(LevelCheckTest, MasterLevelsNoCategoryListsAreNoted) {
  Write("Categories/Cat0000", MasterTable(3));
  Write("Categories/Cat0001", CategoryTable("One", {1, 3}));
  LevelTablesCheck check = CheckLevelTables();
  EXPECT_TRUE(check.Passed());
  ASSERT_EQ(check.remarks.size(), 1u) << Dump(check.remarks);
  EXPECT_TRUE(Has(check.remarks, "Categories/Cat0000", 6, 0, "level 2 (Cup): no category lists it"));
}

// With nothing written there is no faulty row to find, so the absence of tables must itself keep
// the check from passing.
TEST_F(LevelCheckTest, NoTablesAtAllIsAFault) { EXPECT_FALSE(CheckLevelTables().Passed()); }

TEST_F(LevelCheckTest, TheShippedTablesPassAndLoadWithoutAFault) {
  // Points the loader at the assets of the source tree, so this test depends on the real tables
  // and changes with them.
  engine::Resources::SetRoots({testing_support::SourceDir() / "assets"});
  LevelTablesCheck check = CheckLevelTables();
  EXPECT_TRUE(check.Passed()) << Dump(check.errors);
  EXPECT_TRUE(check.remarks.empty()) << Dump(check.remarks);
  // The master table and the three variants, each with realIDs 1 to 120 in order.
  constexpr int shippedLevels = 120;
  ASSERT_EQ(check.masters.size(), 4u);
  for (const auto& master : check.masters) {
    ASSERT_EQ(master.levels.size(), static_cast<std::size_t>(shippedLevels)) << master.source;
    // The index starts at 0 and realIDs at 1, so a gap or a swap in any table shows at the first
    // level out of place.
    for (int i = 0; i < shippedLevels; ++i) EXPECT_EQ(master.levels[i].data.realID, i + 1) << master.source;
  }
  EXPECT_GE(check.categoryCount, 4);

  // Capturing starts after the check, so the lines looked at below come from loading through
  // DataManager.
  testing_support::LogCapture log;
  for (std::string_view filter : {"easy", "medium", "hard"}) {
    DataManager::Instance().InitCategories(filter);
    EXPECT_EQ(DataManager::Instance().GetTotalLevel(0), shippedLevels) << filter;
  }
  // Any line that mentions DataManager counts as a fault in loading.
  for (const auto& line : log.lines()) EXPECT_EQ(line.find("DataManager"), std::string::npos) << line;
  const CategoryData& first = DataManager::Instance().GetCategoryData(1);
  // Asking for nothing leaves the first category open to a player without stars or crowns.
  EXPECT_EQ(first.requireStars, 0);
  EXPECT_EQ(first.requireCrowns, 0);
  EXPECT_GT(first.GetTotalLevels(), 0);
}

}  // namespace
