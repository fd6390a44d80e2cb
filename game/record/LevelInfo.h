#pragma once
// Progress of one level: best stars, finishes by star count, crown.
#include <cstdint>
#include <vector>

#include "engine/nrbf/RecordBindingFwd.h"

class LevelInfo {
 public:
  static constexpr int NUM_STAR_SLOTS = 4;  // index = stars, 0 to 3

  LevelInfo() = default;
  LevelInfo(int levelId, int star);

  // Counts one successful finish with `star` (1 to 3) stars, and the crown.
  void UpdateRetry(int star, bool crown);

  int levelId = 0;
  int star = -1;  // -1 until the level is first passed, then 1 to 3
  std::vector<std::int32_t> listRetryByStar;
  bool isCrown = false;
  int retryToCrown = 0;  // successful finishes up to the first crown, that one included

  static const engine::nrbf::RecordBinding<LevelInfo>& Binding();
};
