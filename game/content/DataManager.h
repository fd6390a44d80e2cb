#pragma once
// The process-wide content catalogue: the level categories and their levels
// (category 0 is the master table that holds every level; a level is found
// by its category and its number inside it, from 1), the captions that come
// in variants, the level trivia and the user names of the opponents.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/CategoryData.h"
#include "game/content/Language.h"
#include "game/content/LevelData.h"
#include "game/content/ShopLiquidItemData.h"
#include "game/content/TriviaText.h"

namespace engine {
class Sprite;
}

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

  // A variant of the victory caption for 1 to 3 stars, of the failure caption.
  std::string GetTextByStar(int star);
  std::string GetTextLose();
  // The level's trivia in China; elsewhere its line "TXT_TRIVIA_<realID>" of the
  // language table, or its own description when the table has none.
  std::string GetTrivia(const LevelData& levelData) const;

  void InitText();
  // The bot names: a bot's index is its name's position in the list.
  int GetNumBot() const { return static_cast<int>(listUserName.size()); }
  // The name at i modulo the count; empty without names.
  std::string GetBotName(int i) const;
  // The first position of that name, -1 when absent.
  int GetBotIndex(const std::string& name) const;
  void InitTriviaText();
  // Fills `list` in place, one slot per row read, each row at its uid.
  void InitTriviaByFN(std::string_view fn, std::vector<TriviaText>& list);

  // The liquid table "ShopLiquidData"; a row that does not parse, or whose id the
  // record cannot hold, is logged and left out.
  void InitShopLiquid();
  int GetTotalShopLiquid() const { return static_cast<int>(listShopLiquid.size()); }
  // The first row with that id, or nullptr.
  const ShopLiquidItemData* GetShopLiquidItem(int id) const;
  // The liquid's shop picture "Water Item/" + its image, or nullptr without a row.
  std::shared_ptr<engine::Sprite> LoadWater(int id) const;

  std::vector<CategoryData> listCategories;
  std::string curFilterLevel = "hard";
  Language currentLanguage = Language::US;
  std::vector<std::vector<std::string>> listTextByStar;  // for 1, 2 and 3 stars
  std::vector<std::string> listTextLose;
  std::vector<std::string> listUserName;
  std::vector<TriviaText> listTriviaChina;
  std::vector<ShopLiquidItemData> listShopLiquid;

 private:
  DataManager() = default;

  bool categoriesLoaded = false;
};
