/*
 * Looks up captions by text id in a table that is read on first use and kept until
 * ResetInstance(). The language is not stored here: a lookup that finds its key asks DataManager
 * for it and uses that value directly as the column of the row. A failed lookup gives back the
 * key, so a caller can compare the result with the key to notice it.
 */
#include "game/content/CLangManager.h"

#include <memory>

#include "engine/base/Log.h"
#include "game/content/DataManager.h"
#include "game/content/TextTable.h"

namespace {

std::unique_ptr<CLangManager>& LanguageSlot() {
  static std::unique_ptr<CLangManager> instance;
  return instance;
}

}  // namespace

CLangManager& CLangManager::Instance() {
  auto& instance = LanguageSlot();
  if (!instance) {
    instance.reset(new CLangManager());
    instance->Init();
  }
  return *instance;
}

void CLangManager::ResetInstance() { LanguageSlot().reset(); }

void CLangManager::Init() {
  std::vector<std::vector<std::string>> rows = MyUtils::ReadFile(LANGUAGES_FN, 0);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    std::vector<std::string>& row = rows[i];
    // A row with nothing after its key is dropped here, so GetText() treats that key as unknown
    // and logs nothing.
    if (row.size() <= 1) continue;
    for (std::string& cell : row) cell = MyUtils::ParseString(cell);
    if (!langDic.emplace(row[0], row).second) {
      engine::LogWarning(std::string(LANGUAGES_FN) + ": key " + row[0] + " is given twice, the first one counts");
    }
  }
}

int CLangManager::GetCurrentLanguage() const { return static_cast<int>(DataManager::Instance().currentLanguage); }

std::string CLangManager::GetText(std::string_view key) {
  auto it = langDic.find(key);
  if (it == langDic.end()) return std::string(key);
  const std::vector<std::string>& row = it->second;
  auto column = static_cast<std::size_t>(GetCurrentLanguage());
  if (column < row.size()) return row[column];
  if (reportedShortRows.emplace(std::string(key), true).second) {
    engine::LogError(std::string(LANGUAGES_FN) + ": the row of " + std::string(key) + " has no cell in column " +
                     std::to_string(column) + ", showing the key");
  }
  return std::string(key);
}
