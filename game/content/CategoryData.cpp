/*
 * Builds a category from its text table, reading the header row first and then one level per row.
 * Faulty cells read as 0 or empty and reading goes on, so the caller has to look at the error list
 * before using the result.
 */
#include "game/content/CategoryData.h"

#include "engine/base/Assert.h"

CategoryData::CategoryData(int i, const TextTable& table, ContentErrors& errors) : index(i) {
  // With three rows or fewer there is no level row, and the header is not read either: the fields
  // keep their defaults and no error is added.
  if (static_cast<int>(table.rows.size()) <= FIRST_LEVEL_ROW) return;

  CellReader header(table, table.rows[HEADER_ROW], errors);
  name = header.Text(0, "category name");
  requireStars = header.Int(1, "requireStars");
  requireCrowns = header.Int(2, "requireCrowns");
  isComingsoon = header.Int(3, "coming-soon flag") > 0;

  for (std::size_t r = FIRST_LEVEL_ROW; r < table.rows.size(); ++r) {
    const TableRow& row = table.rows[r];
    std::shared_ptr<LevelData> level;
    if (i == MASTER_CATEGORY) {
      level = std::make_shared<LevelData>(table, row, errors);
    } else {
      level = std::make_shared<LevelData>();
      level->realID = CellReader(table, row, errors).Int(REAL_ID_COLUMN, "realID");
    }
    level->index = static_cast<int>(listLevels.size());
    listLevels.push_back(std::move(level));
  }
}

const LevelData& CategoryData::GetLevelData(int position) const {
  ENGINE_ASSERT(position >= 0 && position < static_cast<int>(listLevels.size()),
                "CategoryData::GetLevelData: position outside the category's list");
  return *listLevels[position];
}
