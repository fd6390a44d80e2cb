#pragma once
// The process-wide content catalogue: the level categories and their levels.
// Category 0 is the master table that holds every level; a level is found by
// its category and its number inside it (from 1).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/CategoryData.h"
#include "game/content/LevelData.h"

class DataManager {
 public:
  // Created on first use, which loads everything.
  static DataManager& Instance();
  // Drops the catalogue; the next Instance() builds it again from the current resources.
  static void ResetInstance();

  void ReInit();

  // (Re)loads the categories for a filter ("easy", "medium", "hard"); an empty
  // one means the player's. Nothing is re-read when the categories are loaded
  // and the filter is the loaded one. Broken tables are logged and left empty.
  void InitCategories(std::string_view newFilterLevel = {});

  int GetTotalCategories() const { return static_cast<int>(listCategories.size()); }
  // An id without a category gives an empty one (logged).
  const CategoryData& GetCategoryData(int catId) const;
  int GetTotalLevel(int category) const { return GetCategoryData(category).GetTotalLevels(); }
  // The level's row; for categories other than 0 the shared master row, whose
  // `index` is set to `level`. nullptr (logged) for a level that does not exist.
  std::shared_ptr<const LevelData> GetDataLevel(int category, int level);

  std::vector<CategoryData> listCategories;
  std::string curFilterLevel = "hard";

 private:
  DataManager() = default;

  bool categoriesLoaded = false;
};
