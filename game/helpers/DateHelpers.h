#pragma once
// Time stamps from servers and saved records as calendar moments.
#include "engine/nrbf/DateTime.h"

namespace MyUtils {

// 1970-01-01 00:00 UTC plus `unixTime` milliseconds (kind Utc), to the tick.
engine::DateTime GetDateTimeFromUNIXTime(double unixTime);

}  // namespace MyUtils
