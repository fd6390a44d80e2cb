/*
 * Converts between 100 ns tick counts and calendar dates, packs ticks and kind into one 64-bit
 * word, and supplies the current time. Calendar fields are not stored: each getter divides the
 * ticks into days, shifts them from year 1 to 1970 and runs the civil conversion again. The clock
 * functions look first at one process-wide override; while it is set, neither the system clock nor
 * the time zone is consulted.
 */
#include "engine/nrbf/DateTime.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace engine {
namespace {

constexpr std::uint64_t TICKS_MASK = (std::uint64_t{1} << 62) - 1;
// 0001-01-01 lies this many days before 1970-01-01.
constexpr std::int64_t EPOCH_DAYS = DateTime::UNIX_EPOCH_TICKS / DateTime::TICKS_PER_DAY;

struct Civil {
  std::int64_t year;
  int month;
  int day;
};

// Days since 1970-01-01 of a proleptic Gregorian date, and back
// (H. Hinnant's algorithms, valid far beyond the .NET range).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years are counted from March, so a leap day falls at the end of one and the month lengths
  // follow one linear formula. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe
  // 135080; 4 * 146097 + 135080 - 719468 gives 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  // Integer division truncates toward zero, so negative days are shifted first to get the floor;
  // doe then stays within 0 to 146096.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (m <= 2), m, d};
}

Civil CivilOf(std::int64_t ticks) { return CivilFromDays(ticks / DateTime::TICKS_PER_DAY - EPOCH_DAYS); }

struct FixedClock {
  DateTime utc;
  std::int64_t offsetSeconds;
};

std::optional<FixedClock>& Fixed() {
  static std::optional<FixedClock> fixed;
  return fixed;
}

}  // namespace

DateTime DateTime::FromBinary(std::uint64_t word) {
  const unsigned kindBits = static_cast<unsigned>(word >> 62);
  const DateTimeKind kind = kindBits == 0   ? DateTimeKind::Unspecified
                            : kindBits == 1 ? DateTimeKind::Utc
                                            : DateTimeKind::Local;
  return {static_cast<std::int64_t>(word & TICKS_MASK), kind};
}

std::uint64_t DateTime::ToBinary() const {
  return (static_cast<std::uint64_t>(ticks) & TICKS_MASK) | (static_cast<std::uint64_t>(kind) << 62);
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
  const std::int64_t days = DaysFromCivil(year, month, day) + EPOCH_DAYS;
  const std::int64_t seconds = (days * 24 + hour) * 3600 + minute * 60 + second;
  return {seconds * TICKS_PER_SECOND, kind};
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds, DateTimeKind kind) {
  return {UNIX_EPOCH_TICKS + seconds * TICKS_PER_SECOND, kind};
}

int DateTime::Year() const { return static_cast<int>(CivilOf(ticks).year); }
int DateTime::Month() const { return CivilOf(ticks).month; }
int DateTime::Day() const { return CivilOf(ticks).day; }

int DateTime::DayOfYear() const {
  const Civil civil = CivilOf(ticks);
  const std::int64_t firstOfYear = DaysFromCivil(civil.year, 1, 1);
  return static_cast<int>(DaysFromCivil(civil.year, civil.month, civil.day) - firstOfYear + 1);
}

DateTime DateTime::UtcNow() {
  if (const auto& fixed = Fixed()) return fixed->utc;
  using namespace std::chrono;
  // One microsecond is 10 ticks.
  const auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  return {UNIX_EPOCH_TICKS + since * 10, DateTimeKind::Utc};
}

DateTime DateTime::Now() {
  if (const auto& fixed = Fixed()) {
    return {fixed->utc.ticks + fixed->offsetSeconds * TICKS_PER_SECOND, DateTimeKind::Local};
  }
  const DateTime utc = UtcNow();
  const std::time_t seconds = static_cast<std::time_t>((utc.ticks - UNIX_EPOCH_TICKS) / TICKS_PER_SECOND);
  std::tm local{};
  // The offset is the one in force at that moment, summer time included; if the conversion fails,
  // local time equals UTC.
  const long offset = localtime_r(&seconds, &local) ? local.tm_gmtoff : 0;
  return {utc.ticks + offset * TICKS_PER_SECOND, DateTimeKind::Local};
}

void DateTime::FixClock(DateTime utc, std::int64_t utcOffsetSeconds) {
  // Only the ticks of the argument are kept; its kind is replaced by Utc.
  Fixed() = FixedClock{{utc.ticks, DateTimeKind::Utc}, utcOffsetSeconds};
}

void DateTime::UseDeviceClock() { Fixed().reset(); }

int WholeDaysBetween(DateTime from, DateTime to) {
  // 36 hours give 1 and -36 hours give -1, so moments on neighbouring dates can be 0 days apart.
  return static_cast<int>((to.ticks - from.ticks) / DateTime::TICKS_PER_DAY);
}

}  // namespace engine
