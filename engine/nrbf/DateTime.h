#pragma once
// A calendar moment as .NET keeps it: 100 ns ticks since 0001-01-01 00:00:00
// and a kind. Saved records carry these unchanged, so day arithmetic on them
// must agree with what .NET did when it wrote them.
#include <cstdint>

namespace engine {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
  static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
  static constexpr std::int64_t TICKS_PER_DAY = 86'400 * TICKS_PER_SECOND;
  static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

  std::int64_t ticks = 0;  // 0 to 2^62 - 1
  DateTimeKind kind = DateTimeKind::Unspecified;

  // The 64-bit word of the file: ticks in bits 0-61, kind in bits 62-63
  // (3, .NET's "local, ambiguous hour", reads as Local).
  static DateTime FromBinary(std::uint64_t word);
  std::uint64_t ToBinary() const;

  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            DateTimeKind kind = DateTimeKind::Unspecified);
  static DateTime FromUnixSeconds(std::int64_t seconds, DateTimeKind kind = DateTimeKind::Utc);

  int Year() const;
  int Month() const;      // 1-12
  int Day() const;        // 1-31
  int DayOfYear() const;  // 1-366

  // The device's clock. Now() is local time (kind Local).
  static DateTime UtcNow();
  static DateTime Now();
  // Replaces the device's clock until UseDeviceClock(): UtcNow() gives `utc`,
  // Now() gives it shifted by the offset.
  static void FixClock(DateTime utc, std::int64_t utcOffsetSeconds);
  static void UseDeviceClock();

  DateTime AddSeconds(std::int64_t seconds) const { return {ticks + seconds * TICKS_PER_SECOND, kind}; }

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// Whole days from `from` to `to` truncated toward zero; the kinds are ignored,
// as .NET subtracts them.
int WholeDaysBetween(DateTime from, DateTime to);

}  // namespace engine
