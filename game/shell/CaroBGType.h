#pragma once
// Looks of the moving background, by pour result.
enum class CaroBGType : int {
  TYPE_FAILED = -1,
  TYPE_BASE = 0,
  TYPE_STAR_1 = 1,
  TYPE_STAR_2 = 2,
  TYPE_STAR_3 = 3,
};
