/*
 * Loads the level tables as text and builds the categories from them. ReadLevelTables supplies the
 * tables in loader order, and BuildCategories relies on the master being first, because the
 * realIDs of later tables are checked against it. ReadTableAt reads a single table by path, such
 * as a path from MasterVariants.
 */
#include "game/content/LevelTables.h"

#include <algorithm>

#include "engine/io/Resources.h"
#include "game/delivery/ResourceManager.h"
#include "game/record/UserData.h"

std::span<const MasterVariant> MasterVariants() {
  // Static storage keeps the returned span valid after the call.
  static constexpr MasterVariant variants[] = {
      {UserData::FILTER_LEVEL_EASY, "ABTest/Cat0000Easy"},
      {UserData::FILTER_LEVEL_MEDIUM, "ABTest/Cat0000Medium"},
      {UserData::FILTER_LEVEL_HARD, "ABTest/Cat0000Hard"},
  };
  return variants;
}

std::string_view VariantPath(std::string_view filter) {
  for (const auto& variant : MasterVariants()) {
    if (filter == variant.filter) return variant.path;
  }
  return {};
}

std::vector<TextTable> ReadLevelTables() {
  std::vector<TextTable> tables;
  for (const auto& asset : ResourceManager::LoadAllConfigTexts()) {
    tables.push_back(
        MyUtils::ReadTable(asset->text, 0, std::string(ResourceManager::CONFIG_TEXT_FOLDER) + "/" + asset->name));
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
  // Counts the entry at index 0, which lies before level 1, so a realID of 0 passes. With 51
  // entries, 0 to 50 pass and 51 is a fault.
  int masterRows = static_cast<int>(master.listLevels.size());
  for (std::size_t position = 0; position < category.listLevels.size(); ++position) {
    int realID = category.listLevels[position]->realID;
    if (realID >= 0 && realID < masterRows) continue;
    errors.push_back(
        {table.source, table.rows[CategoryData::FIRST_LEVEL_ROW + position].line, CategoryData::REAL_ID_COLUMN,
         "realID " + std::to_string(realID) + " is not a row of the master table " + std::string(masterSource) +
             ", which has " + std::to_string(std::max(master.GetTotalLevels(), 0)) + " levels"});
  }
}

std::vector<CategoryData> BuildCategories(const std::vector<TextTable>& tables, ContentErrors& errors) {
  std::vector<CategoryData> categories;
  for (std::size_t i = 0; i < tables.size(); ++i) {
    int id = static_cast<int>(i);
    // Kept apart from `errors` so that a fault in one table does not empty the others.
    ContentErrors tableErrors;
    CategoryData category(id, tables[i], tableErrors);
    // A table with faults of its own skips this check, as it is emptied anyway. The master is
    // already in categories by now, in its emptied form if it was faulty, and then realIDs in
    // later tables have no row to match.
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
