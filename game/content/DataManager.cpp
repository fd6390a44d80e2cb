#include "game/content/DataManager.h"

#include <algorithm>
#include <optional>

#include "engine/base/Log.h"
#include "game/content/LevelTables.h"
#include "game/progress/record/UserData.h"

namespace {

std::unique_ptr<DataManager>& InstanceSlot() {
  static std::unique_ptr<DataManager> instance;
  return instance;
}

// The listed tables with the filter's variant in place of the master table.
// A variant with faults is logged and the master table is kept as listed.
std::vector<TextTable> TablesFor(std::string_view filter) {
  std::vector<TextTable> tables = ReadLevelTables();
  std::string variantPath(VariantPath(filter));
  if (variantPath.empty()) return tables;
  std::optional<TextTable> variant = ReadTableAt(variantPath);
  if (!variant) return tables;

  ContentErrors errors;
  CategoryData parsed(CategoryData::MASTER_CATEGORY, *variant, errors);
  for (const auto& error : errors) engine::LogError("DataManager: " + error.ToString());
  if (!errors.empty()) {
    engine::LogError("DataManager: " + variantPath + " has content errors, keeping the master table as shipped");
    return tables;
  }
  if (tables.empty()) {
    tables.push_back(std::move(*variant));
  } else {
    tables.front() = std::move(*variant);
  }
  return tables;
}

}  // namespace

DataManager& DataManager::Instance() {
  auto& instance = InstanceSlot();
  if (!instance) {
    instance.reset(new DataManager());
    instance->ReInit();
  }
  return *instance;
}

void DataManager::ResetInstance() { InstanceSlot().reset(); }

void DataManager::ReInit() { InitCategories(); }

void DataManager::InitCategories(std::string_view newFilterLevel) {
  std::string filter = newFilterLevel.empty() ? UserData::Instance().FilterByLevels() : std::string(newFilterLevel);
  if (categoriesLoaded && filter == curFilterLevel) return;

  std::vector<TextTable> tables = TablesFor(filter);
  ContentErrors errors;
  listCategories = BuildCategories(tables, errors);
  for (const auto& error : errors) engine::LogError("DataManager: " + error.ToString());
  for (std::size_t i = 0; i < tables.size(); ++i) {
    bool broken = std::any_of(errors.begin(), errors.end(),
                              [&](const ContentError& error) { return error.source == tables[i].source; });
    if (broken) {
      engine::LogError("DataManager: " + tables[i].source + " has content errors, category " + std::to_string(i) +
                       " is left empty");
    }
  }
  categoriesLoaded = true;
  curFilterLevel = std::move(filter);
}

const CategoryData& DataManager::GetCategoryData(int catId) const {
  if (catId >= 0 && catId < GetTotalCategories()) return listCategories[catId];
  static const CategoryData none(-1);
  engine::LogWarning("DataManager: no category " + std::to_string(catId));
  return none;
}

std::shared_ptr<const LevelData> DataManager::GetDataLevel(int category, int level) {
  bool exists = category >= 0 && category < GetTotalCategories() && level >= 0 &&
                level < static_cast<int>(listCategories[category].listLevels.size());
  if (!exists) {
    engine::LogWarning("DataManager: no level " + std::to_string(level) + " in category " + std::to_string(category));
    return nullptr;
  }
  const auto& entry = listCategories[category].listLevels[level];
  if (category == CategoryData::MASTER_CATEGORY) return entry;
  // Loading made sure every realID is a row of the master table.
  const auto& master = listCategories[CategoryData::MASTER_CATEGORY].listLevels[entry->realID];
  master->index = entry->index;
  return master;
}
