/*
 * Adds the rounded tick count to the epoch: at 10,000 ticks per millisecond, 1.5 ms becomes 15,000
 * ticks.
 */
#include "game/helpers/DateHelpers.h"

#include <cmath>
#include <cstdint>

namespace MyUtils {

engine::DateTime GetDateTimeFromUNIXTime(double unixTime) {
  constexpr double TICKS_PER_MILLISECOND = 10'000;
  return {engine::DateTime::UNIX_EPOCH_TICKS + std::llround(unixTime * TICKS_PER_MILLISECOND),
          engine::DateTimeKind::Utc};
}

}  // namespace MyUtils
