#include "tools/art/NameTable.h"

namespace art {

int CountBotNames(std::string_view table) {
  int count = 0;
  bool header = true;
  size_t start = 0;
  while (start < table.size()) {
    size_t end = table.find('\n', start);
    if (end == std::string_view::npos) end = table.size();
    std::string_view line = table.substr(start, end - start);
    start = end + 1;
    if (header) {
      header = false;
      continue;
    }
    // A row is trimmed before it is split, so any row that is not blank
    // starts with its name.
    if (line.find_first_not_of(" \t\r") != std::string_view::npos) ++count;
  }
  return count;
}

}  // namespace art
