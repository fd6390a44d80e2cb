/*
 * Checks how text becomes rows of tab-separated cells and how a single cell is cleaned. ReadTable
 * first skips the lines it is told to, then drops blank ones and notes where each remaining row
 * stood; ReadFile returns the cells alone.
 */
#include <gtest/gtest.h>

#include "engine/io/Resources.h"
#include "game/content/TextTable.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows CellsOf(const TextTable& table) {
  Rows rows;
  for (const auto& row : table.rows) rows.push_back(row.cells);
  return rows;
}

TEST(TextTable, CarriageReturnsBlankLinesAndOuterWhiteSpaceDoNotChangeTheRows) {
  Rows expected{{"a", "b"}, {"c", "", "d"}, {"e"}};
  // Outer white space goes before the split, so " e \t" is one cell, while the empty cell between
  // c and d stays. The byte order mark has its own literal because an "a" right after \xBF would
  // be read as another hex digit.
  for (std::string_view text :
       {"a\tb\nc\t\td\ne\n", "a\tb\r\nc\t\td\r\ne\r\n", "\n\na\tb\r\n  \r\n\t\r\nc\t\td\n\n e \t\n",
        "\xEF\xBB\xBF"
        "a\tb\nc\t\td\ne"}) {
    EXPECT_EQ(CellsOf(MyUtils::ReadTable(text, 0)), expected) << testing::PrintToString(std::string(text));
  }
}

TEST(TextTable, RowsKeepTheirLineInTheFile) {
  TextTable table = MyUtils::ReadTable("caption\r\n\r\nfirst\n\n\nsecond", 0, "Categories/Cat0001");
  ASSERT_EQ(table.rows.size(), 3u);
  EXPECT_EQ(table.source, "Categories/Cat0001");
  // Lines count from 1 and include the blank ones that were dropped.
  EXPECT_EQ(table.rows[0].line, 1);
  EXPECT_EQ(table.rows[1].line, 3);
  EXPECT_EQ(table.rows[2].line, 6);
}

TEST(TextTable, StartLineSkipsLinesBeforeEmptyOnesAreDropped) {
  // Line 2 is empty: skipping 2 lines leaves "c" onwards, not "b".
  EXPECT_EQ(CellsOf(MyUtils::ReadTable("a\n\nb\nc", 2)), (Rows{{"b"}, {"c"}}));
  EXPECT_EQ(CellsOf(MyUtils::ReadTable("a\n\nb\nc", 3)), (Rows{{"c"}}));
  // Skipping past the end gives an empty table.
  EXPECT_TRUE(MyUtils::ReadTable("a\nb", 5).rows.empty());
  EXPECT_TRUE(MyUtils::ReadTable("", 0).rows.empty());
}

TEST(TextTable, ReadFileByNameGoesThroughTheResourceLoader) {
  engine::TextAsset asset{"Table", "x\ty\n\nz"};
  EXPECT_EQ(MyUtils::ReadFile(asset, 0), (Rows{{"x", "y"}, {"z"}}));
  EXPECT_TRUE(MyUtils::ReadFile("No/Such/Table", 0).empty());
}

// Quotes go wherever they stand, and a backslash followed by n becomes a line break. A doubled
// backslash is no escape: the first stays and the second joins the n. Trimming comes last, so the
// breaks around "padded" vanish too.
TEST(TextTable, ParseStringCleansACell) {
  struct Case {
    std::string_view cell, expected;
  } cases[] = {
      {"\"Fill the cup\"", "Fill the cup"},
      {"two\\nlines", "two\nlines"},
      {"  \"quoted\" and \"more\"  ", "quoted and more"},
      {"\\", "\\"},
      {"ends with \\", "ends with \\"},
      {"\\\\nx", "\\\nx"},
      {"\"\"", ""},
      {"\\n padded \\n", "padded"},
  };
  for (const auto& c : cases) EXPECT_EQ(MyUtils::ParseString(c.cell), c.expected) << c.cell;
}

}  // namespace
