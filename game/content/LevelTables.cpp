#include "game/content/LevelTables.h"

#include <algorithm>

#include "engine/io/Resources.h"
#include "game/delivery/ResourceManager.h"

namespace {

// A level row of a category table, as counted once empty lines are dropped.
constexpr int ROW_FIRST_LEVEL = 3;
constexpr int COLUMN_REAL_ID = 1;

}  // namespace

std::string VariantPath(std::string_view filter) {
  for (std::string_view variant : VARIANT_FILTERS) {
    if (filter == variant) {
      std::string path = "ABTest/Cat0000";
      path += static_cast<char>(variant[0] - 'a' + 'A');
      path += variant.substr(1);
      return path;
    }
  }
  return {};
}

std::vector<TextTable> ReadLevelTables() {
  std::vector<TextTable> tables;
  for (const auto& asset : ResourceManager::LoadAllConfigTexts()) {
    tables.push_back(MyUtils::ReadTable(asset->text, 0, std::string(ResourceManager::CONFIG_TEXT_FOLDER) + "/" +
                                                            asset->name));
  }
  return tables;
}

std::optional<TextTable> ReadTableAt(std::string_view path) {
  auto asset = ResourceManager::Load<engine::TextAsset>(path);
  if (!asset) return std::nullopt;
  return MyUtils::ReadTable(asset->text, 0, std::string(path));
}

void CheckRealIDs(const CategoryData& master, std::string_view masterSource, const CategoryData& category,
                  const TextTable& table, ContentErrors& errors) {
  int masterRows = static_cast<int>(master.listLevels.size());
  for (std::size_t position = 0; position < category.listLevels.size(); ++position) {
    int realID = category.listLevels[position]->realID;
    if (realID >= 0 && realID < masterRows) continue;
    errors.push_back({table.source, table.rows[ROW_FIRST_LEVEL + position].line, COLUMN_REAL_ID,
                      "realID " + std::to_string(realID) + " is not a row of the master table " + std::string(masterSource) + ", which has " +
                          std::to_string(std::max(master.GetTotalLevels(), 0)) + " levels"});
  }
}

std::vector<CategoryData> BuildCategories(const std::vector<TextTable>& tables, ContentErrors& errors) {
  std::vector<CategoryData> categories;
  for (std::size_t i = 0; i < tables.size(); ++i) {
    int id = static_cast<int>(i);
    ContentErrors tableErrors;
    CategoryData category(id, tables[i], tableErrors);
    if (id != CategoryData::MASTER_CATEGORY && tableErrors.empty()) {
      CheckRealIDs(categories.front(), tables.front().source, category, tables[i], tableErrors);
    }
    if (!tableErrors.empty()) {
      category = CategoryData(id);
      errors.insert(errors.end(), tableErrors.begin(), tableErrors.end());
    }
    categories.push_back(std::move(category));
  }
  return categories;
}
