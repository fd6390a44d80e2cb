/*
 * Turns tab-separated text into rows of cells that remember their line in the source. ReadTable
 * does the splitting, and both ReadFile overloads go through it and keep only the cells. Cells
 * come out raw; callers pass them through ParseString when they want quotes and escapes resolved.
 */
#include "game/content/TextTable.h"

#include "engine/base/Log.h"
#include "engine/io/Resources.h"
#include "game/delivery/ResourceManager.h"

namespace {

constexpr std::string_view WHITE_SPACE = " \t\r\n\v\f";
constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

// Tabs count as white space here, so trimming a line also removes empty cells at its ends.
// Carriage returns go the same way, which lets files with CRLF line ends work.
std::string_view Trim(std::string_view s) {
  std::size_t first = s.find_first_not_of(WHITE_SPACE);
  if (first == std::string_view::npos) return {};
  std::size_t last = s.find_last_not_of(WHITE_SPACE);
  return s.substr(first, last - first + 1);
}

// Yields one cell more than there are tabs: "a", two tabs and "b" give three cells, the middle one
// empty.
std::vector<std::string> SplitCells(std::string_view line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  while (true) {
    std::size_t tab = line.find('\t', start);
    cells.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return cells;
    start = tab + 1;
  }
}

// Takes the table by value so that the cells can be moved out instead of copied.
std::vector<std::vector<std::string>> CellsOf(TextTable table) {
  std::vector<std::vector<std::string>> rows;
  rows.reserve(table.rows.size());
  for (auto& row : table.rows) rows.push_back(std::move(row.cells));
  return rows;
}

}  // namespace

namespace MyUtils {

TextTable ReadTable(std::string_view text, int startLine, std::string source) {
  TextTable table{std::move(source), {}};
  // Left in place, the mark would become part of the first cell.
  if (text.starts_with(UTF8_BOM)) text.remove_prefix(UTF8_BOM.size());
  int lineNumber = 0;
  std::size_t start = 0;
  // The last line needs no line feed: end is then the text size, and start moves past it to stop
  // the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // Empty and skipped lines count too, so the stored number matches the file.
    ++lineNumber;
    std::string_view line = Trim(text.substr(start, end - start));
    if (lineNumber > startLine && !line.empty()) table.rows.push_back({lineNumber, SplitCells(line)});
    start = end + 1;
  }
  return table;
}

std::vector<std::vector<std::string>> ReadFile(const engine::TextAsset& asset, int startLine) {
  return CellsOf(ReadTable(asset.text, startLine, asset.name));
}

std::vector<std::vector<std::string>> ReadFile(std::string_view fileName, int startLine) {
  auto asset = ResourceManager::Load<engine::TextAsset>(fileName);
  if (!asset) {
    engine::LogWarning("ReadFile: no text asset \"" + std::string(fileName) + "\", reading no rows");
    return {};
  }
  return ReadFile(*asset, startLine);
}

std::string ParseString(std::string_view s) {
  std::string cleaned;
  cleaned.reserve(s.size());
  for (char c : s) {
    if (c != '"') cleaned += c;
  }
  std::string result;
  result.reserve(cleaned.size());
  for (std::size_t i = 0; i < cleaned.size(); ++i) {
    if (cleaned[i] == '\\' && i + 1 < cleaned.size() && cleaned[i + 1] == 'n') {
      result += '\n';
      ++i;
    } else {
      result += cleaned[i];
    }
  }
  // Trimming comes last, so line feeds made from escapes at either end are removed as well.
  return std::string(Trim(result));
}

}  // namespace MyUtils
