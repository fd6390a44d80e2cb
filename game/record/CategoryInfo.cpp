/*
 * Keeps level records in a slot array indexed directly by level id and creates each one when it is
 * first asked for. The totals walk that array from slot 1: passed levels are counted across gaps,
 * while stars and crowns stop at the first empty slot.
 */
#include "game/record/CategoryInfo.h"

#include "engine/base/Assert.h"
#include "engine/nrbf/Binding.h"

CategoryInfo::CategoryInfo(int id) : catId(id), listLevelResult(MAX_LEVEL_SLOTS) {}

LevelInfo& CategoryInfo::GetLevelInfo(int levelId) {
  ENGINE_ASSERT(levelId >= 1 && levelId < MAX_LEVEL_SLOTS, "level ids lie in 1..99,999");
  // A default-constructed category starts without slots, so the array is brought to full size
  // before it is indexed.
  if (listLevelResult.Length() < MAX_LEVEL_SLOTS) listLevelResult.Resize(MAX_LEVEL_SLOTS);
  LevelInfo* level = listLevelResult[levelId];
  if (!level) level = &listLevelResult.Emplace(levelId, levelId, -1);
  // Callers can index the retry counters by star at once, even in a record that came without them.
  if (level->listRetryByStar.empty()) level->listRetryByStar.assign(LevelInfo::NUM_STAR_SLOTS, 0);
  return *level;
}

int CategoryInfo::GetTotalPassedLevel() {
  if (listLevelResult.Length() < MAX_LEVEL_SLOTS) listLevelResult.Resize(MAX_LEVEL_SLOTS);
  int passed = 0;
  for (std::size_t i = 1; i < listLevelResult.StoredEnd(); ++i) {
    if (const LevelInfo* level = listLevelResult[i]; level && level->star > 0) ++passed;
  }
  return passed;
}

int CategoryInfo::GetTotalStars() const {
  int stars = 0;
  // With records for levels 1, 2 and 4 the walk ends at slot 3, and level 4 adds nothing.
  for (std::size_t i = 1; const LevelInfo* level = listLevelResult[i]; ++i) {
    // A negative star value must not lower the sum.
    if (level->star >= 0) stars += level->star;
  }
  return stars;
}

int CategoryInfo::GetTotalCrowns() const {
  int crowns = 0;
  for (std::size_t i = 1; const LevelInfo* level = listLevelResult[i]; ++i) {
    if (level->isCrown) ++crowns;
  }
  return crowns;
}

const engine::nrbf::RecordBinding<CategoryInfo>& CategoryInfo::Binding() {
  static const engine::nrbf::RecordBinding<CategoryInfo> binding(
      "CategoryInfo", {
                          {"catId", &CategoryInfo::catId},
                          {"unlocked", &CategoryInfo::unlocked},
                          {"isComplete", &CategoryInfo::isComplete},
                          {"listLevelResult", &CategoryInfo::listLevelResult, {MAX_LEVEL_SLOTS}},
                      });
  return binding;
}
