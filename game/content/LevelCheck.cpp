/*
 * Parses the first table as the master and the rest as categories, and gathers what is wrong into
 * one LevelTablesCheck. Parsing comes first and writes its faults to check.errors; CheckMaster
 * depends on that order, since it skips a row whose line already has an error. The variants then
 * go through the same steps as the shipped master, while the search for unlisted levels covers the
 * shipped one alone.
 */
#include "game/content/LevelCheck.h"

#include <algorithm>
#include <optional>
#include <set>

#include "game/content/CategoryData.h"
#include "game/content/LevelTables.h"

namespace {

bool HasErrorAt(const ContentErrors& errors, const std::string& source, int line) {
  return std::any_of(errors.begin(), errors.end(),
                     [&](const ContentError& error) { return error.source == source && error.line == line; });
}

std::string LevelLabel(int position, const LevelData& level) {
  return "level " + std::to_string(position) + " (" + level.name + "): ";
}

// Level rows of a master table: realIDs that name their own row, and playable curves.
CheckedMaster CheckMaster(const TextTable& table, const CategoryData& master, LevelTablesCheck& check) {
  CheckedMaster checked{table.source, {}};
  if (master.GetTotalLevels() <= 0) {
    check.errors.push_back({table.source, 0, 0, "the master table holds no levels"});
    return checked;
  }
  for (int position = 1; position <= master.GetTotalLevels(); ++position) {
    const LevelData& level = master.GetLevelData(position);
    // Positions count from 1, so level 1 is the row just after FIRST_LEVEL_ROW.
    int line = table.rows[CategoryData::FIRST_LEVEL_ROW + position].line;
    // A faulty row may hold zeros or defaults, and analysing those would add misleading errors.
    // The realID error below is added after this test, so a row with just that mismatch is still
    // analysed and kept.
    if (HasErrorAt(check.errors, table.source, line)) continue;
    if (level.realID != position) {
      check.errors.push_back({table.source, line, LevelData::COLUMN_REAL_ID,
                              LevelLabel(position, level) + "realID " + std::to_string(level.realID) +
                                  " is not the row's own level number; sprites and retries follow realID"});
    }
    CheckedLevel entry{position, line, level, AnalyzeLevel(level)};
    for (const auto& issue : entry.analysis.issues) {
      auto& list = issue.unplayable ? check.errors : check.remarks;
      list.push_back({table.source, line, issue.column, LevelLabel(position, level) + issue.message});
    }
    checked.levels.push_back(std::move(entry));
  }
  return checked;
}

}  // namespace

LevelTablesCheck CheckLevelTables() {
  LevelTablesCheck check;
  std::vector<TextTable> tables = ReadLevelTables();
  if (tables.empty()) {
    check.errors.push_back({"Categories", 0, 0, "no level tables"});
    return check;
  }
  std::vector<CategoryData> categories;
  // A category with faults stays here as parsed, unlike in BuildCategories, which replaces it with
  // an empty one.
  for (std::size_t i = 0; i < tables.size(); ++i) categories.emplace_back(static_cast<int>(i), tables[i], check.errors);
  check.categoryCount = static_cast<int>(categories.size());

  // The shipped master table and every variant that may replace it.
  std::vector<std::pair<TextTable, CategoryData>> masters;
  masters.emplace_back(tables.front(), categories.front());
  for (const auto& [filter, path] : MasterVariants()) {
    if (auto variant = ReadTableAt(path)) {
      CategoryData parsed(CategoryData::MASTER_CATEGORY, *variant, check.errors);
      masters.emplace_back(std::move(*variant), std::move(parsed));
    }
  }

  // The realIDs that categories point at. Index 0 is left out because it is the master itself,
  // whose levels would otherwise list themselves.
  std::set<int> listed;
  for (std::size_t i = 1; i < categories.size(); ++i) {
    for (int position = 1; position <= categories[i].GetTotalLevels(); ++position) {
      listed.insert(categories[i].GetLevelData(position).realID);
    }
  }
  for (const auto& [table, master] : masters) {
    check.masters.push_back(CheckMaster(table, master, check));
    // Categories are held against each master in turn, so a realID too high for two of them is
    // reported twice, each time naming the master it misses.
    for (std::size_t i = 1; i < categories.size(); ++i)
      CheckRealIDs(master, table.source, categories[i], tables[i], check.errors);
  }
  const auto& [shippedTable, shipped] = masters.front();
  for (int position = 1; position <= shipped.GetTotalLevels(); ++position) {
    if (!listed.contains(position)) {
      check.remarks.push_back({shippedTable.source, shippedTable.rows[CategoryData::FIRST_LEVEL_ROW + position].line, 0,
                               LevelLabel(position, shipped.GetLevelData(position)) + "no category lists it"});
    }
  }
  return check;
}
