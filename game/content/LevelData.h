#pragma once
// One level: a row of a level table with its fill curve. Fill fractions are
// floats where 1 is a shape filled exactly to its top, speeds are fill
// fraction per second, times are seconds.
//
// The curve is piecewise linear: it rises at starSpeed[0] up to
// starPercent[0], then at starSpeed[i] up to starPercent[i], and after
// starPercent[3] it keeps rising at starSpeed[3].
#include <array>
#include <cstdint>
#include <string>

#include "game/content/ContentError.h"

class LevelData {
 public:
  // Cells of a master row; a row needs the first REQUIRED_CELLS, the rest are optional.
  enum Column {
    COLUMN_ID = 0,
    COLUMN_PERCENT = 1,  // to 4
    COLUMN_SPEED = 5,    // to 8
    COLUMN_DESCRIPTION = 9,
    COLUMN_EXTRA_X = 10,
    COLUMN_BALL_MAX_TIME = 11,
    COLUMN_NAME = 12,
    COLUMN_MIN_PERFECT = 13,
    COLUMN_MAX_PERFECT = 14,
    COLUMN_REAL_ID = 15,
    COLUMN_REWARD_COIN = 16,
    COLUMN_REWARD_WATER = 17,
  };
  static constexpr int REQUIRED_CELLS = 12;

  // Defaults only (the rows of tables that point into the master table).
  LevelData() = default;
  // A master row; bad cells are added to `errors` and read as 0.
  LevelData(const TextTable& table, const TableRow& row, ContentErrors& errors);

  float GetPercentByTime(float time) const;
  float GetSpeedByPercent(float p) const;
  // 0 to 3 by the thresholds (inclusive at the top of each band), -1 above the last.
  int GetStarByPercent(float p) const;
  // The pour time that reaches minPerfect.
  float GetPerfectDuration() const { return minPerfetTime; }
  // The pour time that reaches starPercent[3].
  float GetExactPerfectDuration() const;
  // The liquid given with the first three-star reward, while the liquid shop is open.
  int rewardWater() const;

  int32_t index = 0;  // position in its category's list; master rows hold their last lookup
  int32_t id = 0;
  std::array<float, 4> starPercent{};
  std::array<float, 4> starSpeed{};
  std::string description;
  float extraX = 0;
  float ballMaxTime = 0;
  std::string name = "this";
  float minPerfect = 0.99f;
  float maxPerfect = 1.05f;
  int32_t realID = 0;
  int32_t rewardCoin = 0;
  int32_t _rewardWater = 0;

  // Derived from the curve when a master row is read.
  std::array<float, 4> listT{};
  float minPerfetTime = 0;
};
