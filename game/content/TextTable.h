#pragma once
// The tab-separated text tables of the game's content (level tables, texts).
// Lines are split at line feeds, trimmed, empty ones dropped, and split into
// cells at tabs (empty cells between tabs are kept).
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct TextAsset;
}

// One non-empty line of a table.
struct TableRow {
  int line = 0;  // 1-based line in the file, for content errors
  std::vector<std::string> cells;
};

struct TextTable {
  std::string source;  // where the table came from, for content errors
  std::vector<TableRow> rows;
};

namespace MyUtils {

// The table of a text, skipping its first `startLine` lines (counted before
// empty lines are dropped).
TextTable ReadTable(std::string_view text, int startLine, std::string source = {});

// The rows of a text asset as cells.
std::vector<std::vector<std::string>> ReadFile(const engine::TextAsset& asset, int startLine);
// The same for the text asset the resource loader finds under `fileName`;
// no rows when there is none.
std::vector<std::vector<std::string>> ReadFile(std::string_view fileName, int startLine);

// A cleaned text cell: double quotes removed, the two characters \n turned
// into a line feed, trimmed.
std::string ParseString(std::string_view s);

}  // namespace MyUtils
