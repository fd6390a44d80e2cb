// Any text as the level tables: up to the first NUL byte the master table,
// after it one category table. Faults become content errors and empty
// categories, never a crash; every category is built, master first.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/base/fuzz/FuzzSupport.h"
#include "game/content/LevelTables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const std::string_view text = fuzz::Text(data, size);
  const std::size_t split = std::min(text.find('\0'), text.size());
  std::vector<TextTable> tables;
  tables.push_back(MyUtils::ReadTable(text.substr(0, split), 0, "Categories/Cat0000"));
  if (split < text.size()) tables.push_back(MyUtils::ReadTable(text.substr(split + 1), 0, "Categories/Cat0001"));
  ContentErrors errors;
  const std::vector<CategoryData> categories = BuildCategories(tables, errors);
  if (categories.size() != tables.size()) std::abort();
  for (const CategoryData& category : categories) {
    for (int level = 1; level <= category.GetTotalLevels(); ++level) category.GetLevelData(level);
  }
  return 0;
}
