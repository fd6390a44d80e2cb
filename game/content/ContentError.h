#pragma once
// Faults in content tables, with where they are: the table, its line and the
// cell (columns count from 0, as in the table layouts).
#include <string>
#include <string_view>
#include <vector>

#include "game/content/TextTable.h"

struct ContentError {
  std::string source;
  int line = 0;
  int column = 0;
  std::string message;

  // "Categories/Cat0000 line 7, column 3: ..."
  std::string ToString() const;
};

using ContentErrors = std::vector<ContentError>;

// Reads the cells of one row, adding a content error for every cell that is
// missing or does not hold what it should; such a cell reads as 0 or empty.
class CellReader {
 public:
  CellReader(const TextTable& table, const TableRow& row, ContentErrors& errors)
      : table_(table), row_(row), errors_(errors) {}

  bool Has(int column) const { return column >= 0 && column < CellCount(); }
  int CellCount() const { return static_cast<int>(row_.cells.size()); }

  // `what` names the field in the error.
  int Int(int column, std::string_view what);
  float Float(int column, std::string_view what);
  std::string Text(int column, std::string_view what);

  void Fail(int column, std::string message);

 private:
  const std::string* Cell(int column, std::string_view what);

  const TextTable& table_;
  const TableRow& row_;
  ContentErrors& errors_;
};

// Numbers as the tables write them: decimal, surrounding white space allowed.
bool ParseInt(std::string_view cell, int& value);
bool ParseFloat(std::string_view cell, float& value);
