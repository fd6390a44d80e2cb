/*
 * Turns a table row into a level and answers questions about its fill curve. The constructor reads
 * the cells, then derives listT, the seconds each band of the curve takes, and minPerfetTime.
 * GetPercentByTime and the two duration getters work from these, so they need a level built from a
 * full row.
 */
#include "game/content/LevelData.h"

#include "game/content/TextTable.h"
#include "game/record/UserData.h"

LevelData::LevelData(const TextTable& table, const TableRow& row, ContentErrors& errors) {
  CellReader cells(table, row, errors);
  if (cells.CellCount() < REQUIRED_CELLS) {
    // The error points at the first absent cell: a row of 10 cells is reported at column 10. The
    // fields then keep their defaults.
    cells.Fail(cells.CellCount(), "a level row needs at least " + std::to_string(REQUIRED_CELLS) +
                                      " cells, this one has " + std::to_string(cells.CellCount()));
    return;
  }
  id = cells.Int(COLUMN_ID, "id");
  for (int i = 0; i < 4; ++i) {
    starPercent[i] = cells.Float(COLUMN_PERCENT + i, "starPercent[" + std::to_string(i) + "]");
    starSpeed[i] = cells.Float(COLUMN_SPEED + i, "starSpeed[" + std::to_string(i) + "]");
  }
  description = MyUtils::ParseString(cells.Text(COLUMN_DESCRIPTION, "description"));
  extraX = cells.Float(COLUMN_EXTRA_X, "extraX");
  ballMaxTime = cells.Float(COLUMN_BALL_MAX_TIME, "ballMaxTime");
  // An absent optional cell keeps the member's default, such as 0.99 for minPerfect. An absent
  // realID stays 0, which CheckMaster reports because levels count from 1.
  if (cells.Has(COLUMN_NAME)) name = cells.Text(COLUMN_NAME, "name");
  if (cells.Has(COLUMN_MIN_PERFECT)) minPerfect = cells.Float(COLUMN_MIN_PERFECT, "minPerfect");
  if (cells.Has(COLUMN_MAX_PERFECT)) maxPerfect = cells.Float(COLUMN_MAX_PERFECT, "maxPerfect");
  if (cells.Has(COLUMN_REAL_ID)) realID = cells.Int(COLUMN_REAL_ID, "realID");
  if (cells.Has(COLUMN_REWARD_COIN)) rewardCoin = cells.Int(COLUMN_REWARD_COIN, "rewardCoin");
  if (cells.Has(COLUMN_REWARD_WATER)) _rewardWater = cells.Int(COLUMN_REWARD_WATER, "rewardWater");

  float previous = 0;
  for (int i = 0; i < 4; ++i) {
    listT[i] = (starPercent[i] - previous) / starSpeed[i];
    previous = starPercent[i];
  }
  // The last stretch runs at starSpeed[3]: from a starPercent[2] of 0.9 to a minPerfect of 0.99 at
  // 0.1 per second adds 0.9 seconds.
  minPerfetTime = listT[0] + listT[1] + listT[2] + (minPerfect - starPercent[2]) / starSpeed[3];
}

float LevelData::GetSpeedByPercent(float p) const {
  if (p <= starPercent[0]) return starSpeed[0];
  if (p <= starPercent[1]) return starSpeed[1];
  if (p <= starPercent[2]) return starSpeed[2];
  return starSpeed[3];
}

float LevelData::GetPercentByTime(float time) const {
  if (time < listT[0]) return time / listT[0] * starPercent[0];
  float rest = time - listT[0];
  int k = 0;
  while (k < 3 && rest >= listT[k + 1]) {
    rest -= listT[k + 1];
    ++k;
  }
  // GetSpeedByPercent counts a threshold as part of the band below it, so 0.001 is added to get
  // the next band's speed. With starPercent 0.5, 0.75, 1 and listT 1, 1, 1, a time of 2.5 leaves k
  // at 1 and rest at 0.5; at speed 0.25 that gives 0.875.
  return starPercent[k] + rest * GetSpeedByPercent(starPercent[k] + 0.001f);
}

int LevelData::GetStarByPercent(float p) const {
  for (int i = 0; i < 4; ++i) {
    if (p <= starPercent[i]) return i;
  }
  return -1;
}

float LevelData::GetExactPerfectDuration() const { return listT[0] + listT[1] + listT[2] + listT[3]; }

int LevelData::rewardWater() const { return UserData::Instance().Shop_water_unlock() > 0 ? _rewardWater : 0; }
