#pragma once
// Progress of one category: whether it is open and the records of its levels.
#include "engine/nrbf/RecordBindingFwd.h"
#include "engine/nrbf/SlotArray.h"
#include "game/record/LevelInfo.h"

class CategoryInfo {
 public:
  // Slots of listLevelResult; index = level id, slot 0 holds no level.
  static constexpr int MAX_LEVEL_SLOTS = 100000;

  CategoryInfo() = default;
  explicit CategoryInfo(int id);

  // The level's record, created on first lookup. levelId lies in 1..99,999.
  LevelInfo& GetLevelInfo(int levelId);

  // Levels passed with at least one star; gaps are skipped.
  int GetTotalPassedLevel();
  // Best stars (crowns) of levels 1, 2, ... up to the first level without a record.
  int GetTotalStars() const;
  int GetTotalCrowns() const;

  int catId = 0;
  bool unlocked = false;
  bool isComplete = false;  // written false; nothing sets it
  engine::SlotArray<LevelInfo> listLevelResult;

  static const engine::nrbf::RecordBinding<CategoryInfo>& Binding();
};
