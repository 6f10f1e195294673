/*
 * Pins down the calendar type by building values from components, ticks or Unix seconds and
 * comparing their fields, differences and texts with literals worked out beforehand. The time is
 * one tick count starting at 0001-01-01, so most cases come down to day arithmetic plus a
 * remainder within the day. The minimum value doubles as "no time": bad components collapse to it,
 * and arithmetic that would fall below the range stops there. Cases that depend on the process
 * time zone first put a ScopedTimeZone on the stack, because the zone is process-wide state that
 * would otherwise leak into later tests.
 */
#include "engine/util/DateTime.h"

#include <gtest/gtest.h>

#include <ctime>

#include "engine/util/Calendar.h"
#include "engine/util/helpers/ScopedTimeZone.h"

namespace eng {
namespace {

using testing::ScopedTimeZone;

// Checks the six fields one by one with EXPECT, so a single run shows which of them are off. It
// takes the value by copy and looks at nothing below the second, so a difference in the fraction
// passes unseen.
void expectFields(DateTime t, int y, int mo, int d, int h, int mi, int s) {
  EXPECT_EQ(t.year(), y);
  EXPECT_EQ(t.month(), mo);
  EXPECT_EQ(t.day(), d);
  EXPECT_EQ(t.hour(), h);
  EXPECT_EQ(t.minute(), mi);
  EXPECT_EQ(t.second(), s);
}

// The same value is read back three ways: by field, as a date plus a time of day, and as a raw day
// count.
TEST(DateTime, ComponentsOfAConstructedTime) {
  const DateTime t(2026, 3, 7, 14, 5, 9);
  expectFields(t, 2026, 3, 7, 14, 5, 9);
  EXPECT_EQ(t.dayOfWeek(), DayOfWeek::Saturday);
  EXPECT_EQ(t.date(), DateTime(2026, 3, 7));
  EXPECT_EQ(t.timeOfDay(), TimeSpan::fromSeconds(14 * 3600 + 5 * 60 + 9));
  // Integer division drops the time of day and leaves whole days since 0001-01-01, which is day 0.
  // 1970-01-01 is day 719,162 and this date lies 20,519 days later, which gives 739,681.
  EXPECT_EQ(t.ticks() / TimeSpan::kTicksPerDay, 739'681);
  EXPECT_FALSE(t.isMin());
}

TEST(DateTime, TicksMatchTheRuntimeEpochs) {
  EXPECT_EQ(DateTime(1, 1, 1).ticks(), 0);
  // 719,162 days times 864,000,000,000 ticks per day; a tick is 100 nanoseconds.
  EXPECT_EQ(DateTime(1970, 1, 1).ticks(), 621'355'968'000'000'000);
  EXPECT_EQ(DateTime::maxValue().ticks(), DateTime::kMaxTicks);
  // The last tick still belongs to second 59 of the final day, since the fields drop the fraction.
  expectFields(DateTime::maxValue(), 9999, 12, 31, 23, 59, 59);
  EXPECT_EQ(DateTime(1, 1, 1).dayOfWeek(), DayOfWeek::Monday);
  EXPECT_EQ(DateTime(2000, 1, 1).dayOfWeek(), DayOfWeek::Saturday);
}

// Converts day numbers to civil dates and back over the whole range. The stride of 97 keeps the
// loop to some 37,650 rounds while still landing on varied days, months and leap years.
TEST(DateTime, CalendarRoundTripsEveryFewDays) {
  const std::int64_t lastDay = DateTime::kMaxTicks / TimeSpan::kTicksPerDay;
  for (std::int64_t day = 0; day <= lastDay; day += 97) {
    const auto civil = calendar::civilFromDay(day);
    // ASSERT ends the test at the first bad day; with EXPECT one broken rule could print thousands
    // of failures.
    ASSERT_TRUE(DateTime::isValid(civil.year, civil.month, civil.day)) << day;
    ASSERT_EQ(calendar::dayFromCivil(civil.year, civil.month, civil.day), day);
  }
  // The stride last lands on day 3,652,050, eight short of the end, so the final day needs its own
  // check.
  const auto last = calendar::civilFromDay(lastDay);
  EXPECT_EQ(last.year, 9999);
  EXPECT_EQ(last.month, 12);
  EXPECT_EQ(last.day, 31);
}

// The constructor reports nothing when components are out of range: it yields the minimum value,
// the same as DateTime(1, 1, 1). Callers that must tell the two apart have to ask isValid first.
TEST(DateTime, InvalidComponentsGiveMinValue) {
  struct Case {
    int y, mo, d, h, mi, s;
  };
  // Each row breaks one component. 1900 is no leap year because it divides by 100 but not by 400,
  // while 2000, accepted below, is one. Hour 24 and second 60 are refused, not carried over into
  // the next unit.
  const Case invalid[] = {
      {2026, 13, 1, 0, 0, 0}, {2026, 0, 1, 0, 0, 0},  {2026, 2, 29, 0, 0, 0},
      {2024, 2, 30, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2026, 4, 31, 0, 0, 0},
      {2026, 1, 0, 0, 0, 0},  {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0},
      {2026, 1, 1, 24, 0, 0}, {2026, 1, 1, 0, 60, 0}, {2026, 1, 1, 0, 0, 60},
      {2026, 1, 1, -1, 0, 0},
  };
  for (const auto& c : invalid) {
    EXPECT_FALSE(DateTime::isValid(c.y, c.mo, c.d, c.h, c.mi, c.s)) << c.y << '-' << c.mo;
    EXPECT_TRUE(DateTime(c.y, c.mo, c.d, c.h, c.mi, c.s).isMin()) << c.y << '-' << c.mo;
  }
  EXPECT_TRUE(DateTime::isValid(2024, 2, 29));
  EXPECT_TRUE(DateTime::isValid(2000, 2, 29));
  EXPECT_TRUE(DateTime::isValid(9999, 12, 31, 23, 59, 59));
}

TEST(DateTime, ArithmeticCrossesMonthsYearsAndLeapDays) {
  EXPECT_EQ(DateTime(2024, 2, 28).addDays(1), DateTime(2024, 2, 29));
  EXPECT_EQ(DateTime(2023, 2, 28).addDays(1), DateTime(2023, 3, 1));
  EXPECT_EQ(DateTime(2023, 12, 31, 23, 30, 0).addHours(1), DateTime(2024, 1, 1, 0, 30, 0));
  EXPECT_EQ(DateTime(2026, 1, 1).addSeconds(-1), DateTime(2025, 12, 31, 23, 59, 59));
  EXPECT_EQ(DateTime(2026, 3, 7, 14, 5, 9).addMinutes(10), DateTime(2026, 3, 7, 14, 15, 9));
  // Going back 365 days gives 2025-03-07, as no February 29 lies in between; the 366th day gives
  // the 6th.
  EXPECT_EQ(DateTime(2026, 3, 7) - TimeSpan::fromDays(366), DateTime(2025, 3, 6));
  DateTime t(2026, 3, 7);
  t += TimeSpan::fromHours(25);
  EXPECT_EQ(t, DateTime(2026, 3, 8, 1, 0, 0));
  t -= TimeSpan::fromHours(1);
  EXPECT_EQ(t, DateTime(2026, 3, 8));
}

// Results outside the range are pinned to the nearer end instead of wrapping. The INT64 cases
// matter most: the sum must be limited before it is formed or checked for overflow, since signed
// overflow is undefined in C++.
TEST(DateTime, ArithmeticSaturatesAtTheRangeEnds) {
  EXPECT_EQ(DateTime::minValue() - TimeSpan::fromSeconds(1), DateTime::minValue());
  EXPECT_EQ(DateTime::maxValue() + TimeSpan::fromSeconds(1), DateTime::maxValue());
  EXPECT_EQ(DateTime::minValue() + TimeSpan{INT64_MAX}, DateTime::maxValue());
  EXPECT_EQ(DateTime::maxValue() + TimeSpan{INT64_MIN}, DateTime::minValue());
  EXPECT_EQ(DateTime::fromTicks(-5), DateTime::minValue());
  EXPECT_EQ(DateTime::fromTicks(INT64_MAX), DateTime::maxValue());
}

TEST(DateTime, DifferencesAndComparisons) {
  const DateTime a(2026, 3, 7, 23, 0, 0);
  const DateTime b(2026, 3, 9, 1, 30, 0);
  // One hour to midnight, the whole of March 8, then an hour and a half: 1 + 24 + 1.5 = 26.5.
  // Swapping the operands flips the sign.
  EXPECT_DOUBLE_EQ((b - a).totalHours(), 26.5);
  EXPECT_DOUBLE_EQ((a - b).totalHours(), -26.5);
  EXPECT_LT(a, b);
  EXPECT_GT(b, a);
  EXPECT_EQ(a, DateTime(2026, 3, 7, 23, 0, 0));
  // "Never" lies more than a day before any real moment.
  EXPECT_GT((a - DateTime::minValue()).totalDays(), 1.0);
  // Code that adds a waiting time to "never" and compares it with a real moment must find the wait
  // long over.
  EXPECT_LT(DateTime::minValue().addHours(24), a);
}

// Both functions compare dates and ignore the time of day, so elapsed hours don't matter. The
// February 28 rows show it: 23 hours make one day in 2026, and 47 hours make two days in 2024,
// which has a February 29.
TEST(DateTime, DayTestsUseCalendarDates) {
  struct Case {
    DateTime a, b;
    bool sameDay;
    // Counted from a to b: positive when b has the later date, negative when it has the earlier
    // one.
    int days;
  };
  const Case cases[] = {
      // two minutes apart, but across midnight
      {DateTime(2026, 3, 7, 23, 59, 0), DateTime(2026, 3, 8, 0, 1, 0), false, 1},
      // almost a whole day apart, same date
      {DateTime(2026, 3, 7, 0, 1, 0), DateTime(2026, 3, 7, 23, 59, 0), true, 0},
      {DateTime(2026, 3, 8, 0, 1, 0), DateTime(2026, 3, 7, 23, 59, 0), false, -1},
      {DateTime(2026, 2, 28, 12, 0, 0), DateTime(2026, 3, 1, 11, 0, 0), false, 1},
      {DateTime(2024, 2, 28, 12, 0, 0), DateTime(2024, 3, 1, 11, 0, 0), false, 2},
      {DateTime(2025, 12, 31, 23, 59, 59), DateTime(2026, 1, 1), false, 1},
      {DateTime(2026, 3, 7), DateTime(2026, 3, 7), true, 0},
      {DateTime::minValue(), DateTime(2026, 3, 7, 14, 0, 0), false, 739'681},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isSameDay(c.a, c.b), c.sameDay) << c.a.toStoreText() << " / " << c.b.toStoreText();
    EXPECT_EQ(daysBetween(c.a, c.b), c.days) << c.a.toStoreText() << " / " << c.b.toStoreText();
  }
}

// The stored form is month first, on a 24-hour clock and padded to fixed widths, so year 987
// becomes "0987". Saved data in this form depends on the exact characters.
TEST(DateTime, StoreTexts) {
  const DateTime t(2026, 3, 7, 14, 5, 9);
  EXPECT_EQ(t.toStoreText(), "03/07/2026 14:05:09");
  EXPECT_EQ(t.toDayBoundaryText(), "03/07/2026 00:00:00");
  EXPECT_EQ(DateTime::minValue().toStoreText(), "01/01/0001 00:00:00");
  EXPECT_EQ(DateTime::maxValue().toStoreText(), "12/31/9999 23:59:59");
  EXPECT_EQ(DateTime(987, 11, 30, 0, 0, 1).toStoreText(), "11/30/0987 00:00:01");
  // A day boundary written at 23:59 holds that day's midnight, a minute later the next day's.
  EXPECT_EQ(DateTime(2026, 3, 7, 23, 59, 0).toDayBoundaryText(), "03/07/2026 00:00:00");
  EXPECT_EQ(DateTime(2026, 3, 8, 0, 0, 0).toDayBoundaryText(), "03/08/2026 00:00:00");
}

// Pattern letters work by run length: "hh" is the 12-hour clock, where midnight reads 12, and "HH"
// the 24-hour one. Quotes and a backslash make letters literal, and an unclosed quote runs to the
// end. Fractions are cut, not rounded: 45.6 ms is .0456000, so "ff" writes 04 rather than 05.
TEST(DateTime, CustomTexts) {
  const DateTime afternoon(2026, 3, 7, 14, 5, 9);
  const DateTime midnight(2026, 3, 7);
  struct Case {
    DateTime t;
    const char* pattern;
    const char* out;
  };
  const Case cases[] = {
      {afternoon, "yyyy/MM/dd hh:mm:ss", "2026/03/07 02:05:09"},
      {afternoon, "MM/dd/yyyy hh:mm:ss", "03/07/2026 02:05:09"},
      {midnight, "MM/dd/yyyy hh:mm:ss", "03/07/2026 12:00:00"},
      {afternoon, "M/d/yyyy h:mm:ss tt", "3/7/2026 2:05:09 PM"},
      {midnight, "h:mm t", "12:00 A"},
      {afternoon, "dddd, MMMM d, yy", "Saturday, March 7, 26"},
      {afternoon, "ddd MMM", "Sat Mar"},
      {afternoon, "'at' HH\\h 'yyyy'", "at 14h yyyy"},
      {afternoon + TimeSpan::fromMilliseconds(45.6), "ss.fff|ff|fffffff", "09.045|04|0456000"},
      {afternoon, "HH-mm-ss!", "14-05-09!"},
      {afternoon, "'unclosed", "unclosed"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.t.toText(c.pattern), c.out) << c.pattern;
}

// Each block holds its own ScopedTimeZone, whose destructor restores the previous zone before the
// next block sets another.
TEST(DateTime, FromUnixLocalUsesTheProcessTimeZone) {
  {
    ScopedTimeZone zone("UTC0");
    EXPECT_EQ(DateTime::fromUnixLocal(0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime::fromUnixLocal(1'772'892'309), DateTime(2026, 3, 7, 14, 5, 9));
    EXPECT_EQ(DateTime::fromUnixLocal(-86'400), DateTime(1969, 12, 31));
  }
  {
    // POSIX zone strings count westwards, so "KST-9" means nine hours ahead of UTC.
    ScopedTimeZone zone("KST-9");
    EXPECT_EQ(DateTime::fromUnixLocal(0), DateTime(1970, 1, 1, 9, 0, 0));
    EXPECT_EQ(DateTime::fromUnixLocal(1'772'892'309), DateTime(2026, 3, 7, 23, 5, 9));
  }
  {
    // New York springs forward at 02:00 on 2026-03-08: 01:59:59 EST is followed by 03:00 EDT.
    ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_EQ(DateTime::fromUnixLocal(1'772'953'199), DateTime(2026, 3, 8, 1, 59, 59));
    EXPECT_EQ(DateTime::fromUnixLocal(1'772'953'200), DateTime(2026, 3, 8, 3, 0, 0));
  }
}

// The first and third inputs sit exactly on the edges: the first second of year 1, and one second
// past the end of 9999. The INT64 extremes give years too large for the int in std::tm, so the
// conversion can't lean on the C library alone there.
TEST(DateTime, FromUnixLocalClampsFarTimes) {
  ScopedTimeZone zone("UTC0");
  EXPECT_EQ(DateTime::fromUnixLocal(-62'135'596'800), DateTime::minValue());  // 0001-01-01
  EXPECT_EQ(DateTime::fromUnixLocal(-62'135'596'801), DateTime::minValue());
  EXPECT_EQ(DateTime::fromUnixLocal(253'402'300'800), DateTime::maxValue());  // year 10000
  EXPECT_EQ(DateTime::fromUnixLocal(INT64_MAX), DateTime::maxValue());
  EXPECT_EQ(DateTime::fromUnixLocal(INT64_MIN), DateTime::minValue());
}

// Brackets the clock between two readings of std::time. Those carry whole seconds while now may
// lie anywhere inside one, hence the upper bound of after + 1 with a strict comparison.
TEST(DateTime, SystemNowIsTheLocalWallClock) {
  ScopedTimeZone zone("KST-9");
  const std::time_t before = std::time(nullptr);
  const DateTime now = DateTime::systemNow();
  const std::time_t after = std::time(nullptr);
  EXPECT_GE(now, DateTime::fromUnixLocal(before));
  EXPECT_LT(now, DateTime::fromUnixLocal(after + 1));
  // Catches a clock stuck at the minimum value; it relies on the test machine having a sensible
  // date.
  EXPECT_GE(now.year(), 2024);
}

}  // namespace
}  // namespace eng
