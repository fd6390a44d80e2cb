#pragma once
// One level as it is shown and played: its row, its sprites and the numbers
// derived from them. Sprites are found by the level's realID:
// "Cat0000/lv_0012/lv_0012_outline", "..._shape", "..._shadow", "..._full1" to
// "..._full3". A sprite the loader cannot find is empty.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "game/content/LevelData.h"

namespace engine {
class Sprite;
}

class LevelAsset {
 public:
  static constexpr int MAX_STARS = 3;

  using SpritePtr = std::shared_ptr<engine::Sprite>;

  LevelAsset(int category, int levelId) { SetCatLv(category, levelId); }

  // Re-targets the asset; sprites are loaded by LoadData().
  void SetCatLv(int category, int level);
  // The level's row; a level that does not exist reads as defaults.
  const LevelData& Data() const;

  // Loads every sprite and derives percentStar, speedStar and extraPoint.
  void LoadData();
  SpritePtr LoadOutline() const;
  SpritePtr LoadShape() const;
  SpritePtr LoadShadow() const;
  SpritePtr LoadFull(int star) const;
  // The full picture LoadData() loaded for 1 to 3 stars.
  const SpritePtr& GetFullSprite(int star) const;
  float GetExtraPoint() const { return extraPoint; }

  // The resource path of a level's sprite: SpritePath(12, "_full2") is "Cat0000/lv_0012/lv_0012_full2".
  static std::string SpritePath(int realID, std::string_view suffix);

  std::array<SpritePtr, MAX_STARS> levelSprite;  // index = stars - 1
  SpritePtr outlineSprite;
  SpritePtr shapeSprite;
  SpritePtr shadowSprite;
  std::string description;
  std::array<float, 4> percentStar{};
  std::array<float, 4> speedStar{};
  float extraPoint = 0;  // the row's extraX in world units
  int category = 0;
  int level = 0;
  int uid = 0;

 private:
  SpritePtr LoadSprite(std::string_view suffix) const;

  mutable std::shared_ptr<const LevelData> _data;
};
