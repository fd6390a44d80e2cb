/*
 * Checks the date type against .NET's conventions: ticks and kind packed into one 64-bit word,
 * calendar fields, whole-day differences and the current time. The last test replaces the clock
 * behind UtcNow and Now, which is state shared by the whole process, and puts the device clock
 * back before it ends.
 */
#include <gtest/gtest.h>

#include "engine/nrbf/DateTime.h"

namespace engine {
namespace {

TEST(DateTime, BinaryWordAsDotNetWritesIt) {
  // 2024-01-02 03:04:05 UTC and a local moment taken from a real .NET stream.
  const DateTime utc = DateTime::FromCivil(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc);
  EXPECT_EQ(utc.ticks, 638397614450000000);
  // The top two bits hold the kind and the rest the ticks: a leading 4 is kind 1, UTC, and a
  // leading 8 below is kind 2, local.
  EXPECT_EQ(utc.ToBinary(), 0x48DC0B3F7ABFC080u);
  EXPECT_EQ(DateTime::FromBinary(0x48DC0B3F7ABFC080u), utc);
  EXPECT_EQ(DateTime::FromBinary(0x800000003C34EB12u), (DateTime{1010101010, DateTimeKind::Local}));
  // Kind 3 (.NET's ambiguous local hour) reads as Local.
  EXPECT_EQ(DateTime::FromBinary(0xC000000000000005u), (DateTime{5, DateTimeKind::Local}));
  EXPECT_EQ(DateTime::FromUnixSeconds(0).ticks, DateTime::UNIX_EPOCH_TICKS);
}

TEST(DateTime, CalendarFields) {
  struct Case {
    int year, month, day, dayOfYear;
  };
  for (const Case& c : {Case{1, 1, 1, 1}, Case{2023, 12, 31, 365}, Case{2024, 2, 29, 60}, Case{2024, 12, 31, 366},
                        Case{2000, 3, 1, 61}, Case{9999, 12, 31, 365}}) {
    // The last second of the day, so rounding up would show as the next date.
    const DateTime date = DateTime::FromCivil(c.year, c.month, c.day, 23, 59, 59);
    EXPECT_EQ(date.Year(), c.year);
    EXPECT_EQ(date.Month(), c.month);
    EXPECT_EQ(date.Day(), c.day);
    EXPECT_EQ(date.DayOfYear(), c.dayOfYear) << c.year << "-" << c.month << "-" << c.day;
  }
  EXPECT_EQ(DateTime::FromCivil(1, 1, 1).ticks, 0);
}

TEST(DateTime, WholeDaysTruncateTowardZero) {
  const DateTime start = DateTime::FromCivil(2024, 3, 10, 12, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(WholeDaysBetween(start, start.AddSeconds(86399)), 0);
  EXPECT_EQ(WholeDaysBetween(start, start.AddSeconds(86400)), 1);
  EXPECT_EQ(WholeDaysBetween(start, start.AddSeconds(-86401)), -1);
  // Rounding down would give -1 here.
  EXPECT_EQ(WholeDaysBetween(start, start.AddSeconds(-86399)), 0);
}

TEST(DateTime, FixedClockGivesUtcAndLocalTime) {
  const DateTime utc = DateTime::FromCivil(2024, 6, 30, 22, 0, 0, DateTimeKind::Utc);
  // An offset of three hours turns 22:00 on 30 June into 01:00 on 1 July, crossing both day and
  // month.
  DateTime::FixClock(utc, 3 * 3600);
  EXPECT_EQ(DateTime::UtcNow(), utc);
  const DateTime local = DateTime::Now();
  EXPECT_EQ(local.kind, DateTimeKind::Local);
  EXPECT_EQ(local.Day(), 1);
  EXPECT_EQ(local.Month(), 7);
  DateTime::UseDeviceClock();
  EXPECT_GT(DateTime::UtcNow().Year(), 2020);
}

}  // namespace
}  // namespace engine
