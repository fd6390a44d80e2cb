#pragma once
// The checks of the level tables the resource loader offers: every content
// fault with its table, line and cell, and every level that cannot be played
// (see LevelAnalysis), in the master table and in each of its variants.
#include <string>
#include <vector>

#include "game/content/ContentError.h"
#include "game/content/LevelAnalysis.h"
#include "game/content/LevelData.h"

struct CheckedLevel {
  int position = 0;  // level number in the master table
  int line = 0;
  LevelData data;
  LevelAnalysis analysis;
};

struct CheckedMaster {
  std::string source;
  std::vector<CheckedLevel> levels;  // from level 1; rows with faults are left out
};

struct LevelTablesCheck {
  ContentErrors errors;                // faults and unplayable levels
  ContentErrors remarks;               // things worth a look that do not stop the game
  std::vector<CheckedMaster> masters;  // the master table, then each variant there is
  int categoryCount = 0;

  bool Passed() const { return errors.empty(); }
};

LevelTablesCheck CheckLevelTables();
