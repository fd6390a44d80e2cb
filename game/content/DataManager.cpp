/*
 * Loads and serves the content catalogue: level categories, shop liquids, opponent names, trivia
 * and captions. ReInit() sets the language first, because the trivia load depends on it, and then
 * fills the lists; the victory and failure captions are instead split into variants on first
 * request. Level tables pass from TablesFor(), which may swap in a filter's variant, to
 * BuildCategories(), and GetDataLevel() later resolves a category's entry to its master row.
 * Faulty input is logged, and loading goes on with the rest.
 */
#include "game/content/DataManager.h"

#include <algorithm>
#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/sprite/Sprite.h"
#include "game/content/CLangManager.h"
#include "game/content/LevelTables.h"
#include "game/content/TextTable.h"
#include "game/delivery/ResourceManager.h"
#include "game/helpers/Numbers.h"
#include "game/record/UserData.h"

namespace {

std::unique_ptr<DataManager>& DataSlot() {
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
  // This parse only collects faults. Its result is thrown away, and the raw table is what goes on
  // to BuildCategories().
  CategoryData parsed(CategoryData::MASTER_CATEGORY, *variant, errors);
  for (const auto& error : errors) engine::LogError("DataManager: " + error.ToString());
  if (!errors.empty()) {
    engine::LogError("DataManager: " + variantPath + " has content errors, keeping the master table as shipped");
    return tables;
  }
  // The variant takes position 0, that of the master category; with no listed tables it becomes
  // the only one.
  if (tables.empty()) {
    tables.push_back(std::move(*variant));
  } else {
    tables.front() = std::move(*variant);
  }
  return tables;
}

// A caption's variants: its text split at line feeds (an empty line counts).
std::vector<std::string> Variants(const std::string& text) {
  // The result has at least one entry, which AnyOf() needs to have something to pick: "a\nb" gives
  // "a" and "b", "a\n" gives "a" and an empty text, and an empty caption gives one empty variant.
  std::vector<std::string> variants;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    variants.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return variants;
    start = end + 1;
  }
}

const std::string& AnyOf(const std::vector<std::string>& variants) {
  return variants[static_cast<std::size_t>(MyUtils::Rand(0, static_cast<int>(variants.size())))];
}

}  // namespace

DataManager& DataManager::Instance() {
  auto& instance = DataSlot();
  if (!instance) {
    instance.reset(new DataManager());
    // The slot is filled before ReInit() runs, so a nested Instance() call during loading gets
    // this object, still partly filled, instead of starting a second load.
    instance->ReInit();
  }
  return *instance;
}

void DataManager::ResetInstance() { DataSlot().reset(); }

void DataManager::ReInit() {
  currentLanguage = LanguageForDevice(engine::Application::SystemLanguage());
  InitText();
  InitCategories();
  InitTriviaText();
  InitShopLiquid();
}

void DataManager::InitShopLiquid() {
  listShopLiquid.clear();
  const std::vector<std::vector<std::string>> rows = MyUtils::ReadFile("ShopLiquidData", 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ShopLiquidItemData item(rows[i]);
    const std::string where = "ShopLiquidData: data row " + std::to_string(i + 1);
    if (item.id < 1 || item.image.empty()) {
      engine::LogError(where + " is not a liquid id, name, price and picture; left out");
      continue;
    }
    // The record keeps one ownership slot per liquid id.
    if (item.id >= UserData::MAX_WATER_SLOTS) {
      engine::LogError(where + " has liquid id " + std::to_string(item.id) + ", the record holds ids below " +
                       std::to_string(UserData::MAX_WATER_SLOTS) + "; left out");
      continue;
    }
    // Rows that repeat an id are kept and count in GetTotalShopLiquid(), but GetShopLiquidItem()
    // finds only the first.
    listShopLiquid.push_back(std::move(item));
  }
}

const ShopLiquidItemData* DataManager::GetShopLiquidItem(int id) const {
  auto found = std::find_if(listShopLiquid.begin(), listShopLiquid.end(),
                            [id](const ShopLiquidItemData& item) { return item.id == id; });
  return found == listShopLiquid.end() ? nullptr : &*found;
}

std::shared_ptr<engine::Sprite> DataManager::LoadWater(int id) const {
  const ShopLiquidItemData* item = GetShopLiquidItem(id);
  return item ? ResourceManager::Load<engine::Sprite>("Water Item/" + item->image) : nullptr;
}

void DataManager::InitText() {
  listUserName.clear();
  for (const auto& row : MyUtils::ReadFile("ListUserName", 1)) {
    if (!row.empty()) listUserName.push_back(MyUtils::ParseString(row[0]));
  }
}

std::string DataManager::GetBotName(int i) const {
  const int count = GetNumBot();
  if (count == 0) return {};
  // The remainder of a negative number is negative or zero in C++, so the count is added before
  // the second modulo: with 5 names, -1 gives -1 + 5 = 4, the last name, and 7 gives 2.
  return listUserName[static_cast<std::size_t>(((i % count) + count) % count)];
}

int DataManager::GetBotIndex(const std::string& name) const {
  auto found = std::find(listUserName.begin(), listUserName.end(), name);
  return found == listUserName.end() ? -1 : static_cast<int>(found - listUserName.begin());
}

void DataManager::InitTriviaText() {
  if (currentLanguage == Language::China) InitTriviaByFN("TriviaText_China", listTriviaChina);
}

void DataManager::InitTriviaByFN(std::string_view fn, std::vector<TriviaText>& list) {
  std::vector<std::vector<std::string>> rows = MyUtils::ReadFile(fn, 1);
  list.assign(rows.size(), TriviaText());
  for (std::size_t i = 1; i < rows.size(); ++i) {
    TriviaText text(rows[i]);
    if (text.uid < 0 || static_cast<std::size_t>(text.uid) >= list.size()) {
      engine::LogError(std::string(fn) + ": row " + std::to_string(i + 1) + " has id " +
                       MyUtils::ParseString(rows[i][0]) + " outside the table's " + std::to_string(list.size()) +
                       " slots, left out");
      continue;
    }
    list[static_cast<std::size_t>(text.uid)] = std::move(text);
  }
}

std::string DataManager::GetTextByStar(int star) {
  if (listTextByStar.empty()) {
    for (const char* key : {"TXT_STAR_1", "TXT_STAR_2", "TXT_STAR_3"}) {
      listTextByStar.push_back(Variants(CLangManager::Instance().GetText(key)));
    }
  }
  // Stars outside 1 to 3 fall to the nearest band: 0 reads the one-star captions at index 0, and 5
  // the three-star ones at index 2.
  int band = std::clamp(star, 1, 3) - 1;
  return AnyOf(listTextByStar[static_cast<std::size_t>(band)]);
}

std::string DataManager::GetTextLose() {
  if (listTextLose.empty()) listTextLose = Variants(CLangManager::Instance().GetText("TXT_LOSE"));
  return AnyOf(listTextLose);
}

std::string DataManager::GetTrivia(const LevelData& levelData) const {
  if (currentLanguage != Language::China) {
    // The level tables' descriptions are English only; the language table
    // carries the line in each language, and a level it lacks keeps its own.
    const std::string key = "TXT_TRIVIA_" + std::to_string(levelData.realID);
    std::string trivia = CLangManager::Instance().GetText(key);
    // GetText() returns the key itself for a missing text, so equality means that the language
    // table has no line for this level.
    return trivia == key ? levelData.description : trivia;
  }
  // The list can be indexed by realID because InitTriviaByFN() places each row at its uid; a slot
  // with empty trivia counts as missing.
  if (levelData.realID >= 0 && static_cast<std::size_t>(levelData.realID) < listTriviaChina.size() &&
      !listTriviaChina[static_cast<std::size_t>(levelData.realID)].trivia.empty()) {
    return listTriviaChina[static_cast<std::size_t>(levelData.realID)].trivia;
  }
  engine::LogWarning("TriviaText_China: no trivia for level " + std::to_string(levelData.realID) +
                     ", showing its description");
  return levelData.description;
}

void DataManager::InitCategories(std::string_view newFilterLevel) {
  std::string filter = newFilterLevel.empty() ? UserData::Instance().FilterByLevels() : std::string(newFilterLevel);
  // curFilterLevel holds "hard" before anything is read, so the flag is needed too: without it, a
  // first call for "hard" would return with no categories loaded.
  if (categoriesLoaded && filter == curFilterLevel) return;

  std::vector<TextTable> tables = TablesFor(filter);
  ContentErrors errors;
  listCategories = BuildCategories(tables, errors);
  for (const auto& error : errors) engine::LogError("DataManager: " + error.ToString());
  for (std::size_t i = 0; i < tables.size(); ++i) {
    // An error names its table by source, not by category number, so the two are matched by
    // source; the position in `tables` gives the number to log.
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
  // Static, so that the returned reference stays valid after the call. References into
  // listCategories last only until the next load replaces the list.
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
  // The master row is shared, so its index reflects the latest lookup: when entries with index 3
  // and index 8 both have realID 40, fetching the second one changes the index from 3 to 8 for
  // whoever still holds the first.
  master->index = entry->index;
  return master;
}
