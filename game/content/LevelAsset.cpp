/*
 * Turns a category and level number into the row, sprites and derived numbers used to show and
 * play the level. SetCatLv() only changes the target and fetches the row; the sprites and the
 * numbers copied from the row stay those of the former level until LoadData() runs. Sprite paths
 * come from the row's realID, so a level listed in several categories uses the same pictures.
 */
#include "game/content/LevelAsset.h"

#include <cstdio>
#include <cstdlib>

#include "engine/base/Assert.h"
#include "engine/sprite/Sprite.h"
#include "game/content/DataManager.h"
#include "game/delivery/ResourceManager.h"
#include "game/record/UserData.h"

namespace {

// At least four digits: 7 → "0007", 12345 → "12345", -7 → "-0007".
std::string FourDigits(int value) {
  char buffer[16];
  // The sign is written apart from the padded digits, and the value is widened first because the
  // absolute value of the lowest int does not fit an int.
  std::snprintf(buffer, sizeof buffer, value < 0 ? "-%04lld" : "%04lld", std::llabs(static_cast<long long>(value)));
  return buffer;
}

}  // namespace

void LevelAsset::SetCatLv(int newCategory, int newLevel) {
  category = newCategory;
  level = newLevel;
  uid = newLevel + newCategory * UserData::LEVEL_UID_FACTOR;
  _data = DataManager::Instance().GetDataLevel(category, level);
}

const LevelData& LevelAsset::Data() const {
  // While there is no row, each call tries the lookup again, so a level that appears after a
  // reload is found.
  if (!_data) _data = DataManager::Instance().GetDataLevel(category, level);
  static const LevelData defaults;
  return _data ? *_data : defaults;
}

std::string LevelAsset::SpritePath(int realID, std::string_view suffix) {
  std::string name = "lv_" + FourDigits(realID);
  return "Cat0000/" + name + "/" + name + std::string(suffix);
}

LevelAsset::SpritePtr LevelAsset::LoadSprite(std::string_view suffix) const {
  return ResourceManager::Load<engine::Sprite>(SpritePath(Data().realID, suffix));
}

LevelAsset::SpritePtr LevelAsset::LoadOutline() const { return LoadSprite("_outline"); }
LevelAsset::SpritePtr LevelAsset::LoadShape() const { return LoadSprite("_shape"); }
LevelAsset::SpritePtr LevelAsset::LoadShadow() const { return LoadSprite("_shadow"); }

LevelAsset::SpritePtr LevelAsset::LoadFull(int star) const {
  ENGINE_ASSERT(star >= 1 && star <= MAX_STARS, "LevelAsset::LoadFull takes 1 to 3 stars");
  return LoadSprite("_full" + std::to_string(star));
}

const LevelAsset::SpritePtr& LevelAsset::GetFullSprite(int star) const {
  ENGINE_ASSERT(star >= 1 && star <= MAX_STARS, "LevelAsset::GetFullSprite takes 1 to 3 stars");
  return levelSprite[star - 1];
}

void LevelAsset::LoadData() {
  for (int star = 1; star <= MAX_STARS; ++star) levelSprite[star - 1] = LoadFull(star);
  outlineSprite = LoadOutline();
  shapeSprite = LoadShape();
  shadowSprite = LoadShadow();

  const LevelData& data = Data();
  description = data.description;
  percentStar = data.starPercent;
  speedStar = data.starSpeed;
  // extraX is in outline pixels; without an outline there is nothing to offset against.
  extraPoint = 0;
  if (outlineSprite && data.extraX != 0) {
    // Pixels become a share of the outline's width and then world units: extraX 50 on an outline
    // 200 pixels and 2 units wide gives 0.5.
    extraPoint = data.extraX / outlineSprite->rect().width * outlineSprite->bounds().width;
  }
}
