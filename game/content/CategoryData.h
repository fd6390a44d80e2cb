#pragma once
// One category: the header of its table and its level rows in table order.
// Position 0 of the list is a placeholder row; level n is position n.
//
// The master table (category 0) holds every level's full row. Other tables
// only give, per level, the position of its row in the master table (realID);
// their own rows keep the defaults otherwise.
#include <memory>
#include <string>
#include <vector>

#include "game/content/ContentError.h"
#include "game/content/LevelData.h"

class CategoryData {
 public:
  static constexpr int MASTER_CATEGORY = 0;
  // Rows of a category table, counted once empty lines are dropped.
  static constexpr int HEADER_ROW = 1;
  static constexpr int FIRST_LEVEL_ROW = 3;
  // The cell of a level row that other tables read: the level's master row.
  static constexpr int REAL_ID_COLUMN = 1;

  // No name, no price, no levels (GetTotalLevels() is -1).
  explicit CategoryData(int i = 0) : index(i) {}
  // The category table read with startLine 0; every fault in it is added to `errors`.
  CategoryData(int i, const TextTable& table, ContentErrors& errors);

  int GetTotalLevels() const { return static_cast<int>(listLevels.size()) - 1; }
  const LevelData& GetLevelData(int position) const;

  int index = 0;
  std::string name;
  int requireStars = 0;
  int requireCrowns = 0;
  bool isComingsoon = false;
  // Shared, so that a master row serves every category that lists it and a
  // level kept by a user outlives a reload of the tables.
  std::vector<std::shared_ptr<LevelData>> listLevels;
};
