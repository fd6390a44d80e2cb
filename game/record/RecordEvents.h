#pragma once
// What the record reports while it changes. The analytics build on the
// record, so they listen here instead of being called from it.
#include <functional>

struct RecordEvents {
  // The first finish of a level with that many stars.
  static inline std::function<void(int levelId, int star)> firstStarsOfLevel;
};
