/*
 * Turns table cells into numbers and text, and records a bad cell with its table, line and column.
 * The readers of CellReader go through Cell, which reports a missing cell, and the numeric ones
 * then parse what it found. One read therefore adds at most one error and still returns a value.
 */
#include "game/content/ContentError.h"

#include <charconv>
#include <cmath>

namespace {

std::string_view TrimSpaces(std::string_view s) {
  constexpr std::string_view space = " \t\r\n\v\f";
  std::size_t first = s.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  // For " 12 " the first kept position is 1 and the last is 2, so 2 - 1 + 1 = 2 characters remain.
  return s.substr(first, s.find_last_not_of(space) - first + 1);
}

// from_chars takes no leading '+'; the tables may write one.
std::string_view NumberText(std::string_view cell) {
  cell = TrimSpaces(cell);
  // "+5" becomes "5". "+-5" keeps its plus and is refused, where dropping it would read as -5; a
  // lone "+" is refused too.
  if (cell.size() > 1 && cell.front() == '+' && cell[1] != '-') cell.remove_prefix(1);
  return cell;
}

}  // namespace

std::string ContentError::ToString() const {
  return source + " line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

bool ParseInt(std::string_view cell, int& value) {
  std::string_view text = NumberText(cell);
  if (text.empty()) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text, so "12a" is refused.
  return error == std::errc() && end == text.data() + text.size();
}

bool ParseFloat(std::string_view cell, float& value) {
  std::string_view text = NumberText(cell);
  if (text.empty()) return false;
  float parsed = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // from_chars accepts "inf" and "nan", so the result must also be finite. The caller's value is
  // untouched on failure.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

void CellReader::Fail(int column, std::string message) {
  errors_.push_back({table_.source, row_.line, column, std::move(message)});
}

const std::string* CellReader::Cell(int column, std::string_view what) {
  if (Has(column)) return &row_.cells[column];
  Fail(column, std::string(what) + " is missing (the row has " + std::to_string(CellCount()) + " cells)");
  return nullptr;
}

int CellReader::Int(int column, std::string_view what) {
  const std::string* cell = Cell(column, what);
  int value = 0;
  if (cell && !ParseInt(*cell, value)) {
    Fail(column, std::string(what) + " \"" + *cell + "\" is not a whole number");
    // ParseInt may already have stored the leading digits, 12 for "12a", before refusing the cell.
    value = 0;
  }
  return value;
}

float CellReader::Float(int column, std::string_view what) {
  const std::string* cell = Cell(column, what);
  float value = 0;
  if (cell && !ParseFloat(*cell, value)) {
    Fail(column, std::string(what) + " \"" + *cell + "\" is not a number");
    value = 0;
  }
  return value;
}

std::string CellReader::Text(int column, std::string_view what) {
  const std::string* cell = Cell(column, what);
  return cell ? *cell : std::string();
}
