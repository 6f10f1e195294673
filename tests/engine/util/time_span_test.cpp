/*
 * Checks durations held as a signed 64-bit count of 100-nanosecond ticks. Factories turn doubles
 * into ticks, the accessors split that count into components or convert it whole to a fraction,
 * and the operators work on the ticks directly. Whatever doesn't fit stops at the nearest end of
 * the range instead of wrapping, so the edge cases are built from raw tick values.
 */
#include "engine/util/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace eng {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Each component is the remainder left by the larger unit, cut towards zero, so it carries the
// sign of the span. -1441 minutes is -1 day, 0 hours and -1 minute, not -2 days plus 23:59.
TEST(TimeSpan, ComponentsFollowTheSign) {
  struct Case {
    TimeSpan span;
    int days, hours, minutes, seconds, milliseconds;
  };
  const Case cases[] = {
      {TimeSpan::fromSeconds(90), 0, 0, 1, 30, 0},
      {TimeSpan::fromSeconds(-90), 0, 0, -1, -30, 0},
      {TimeSpan::fromDays(1.5), 1, 12, 0, 0, 0},
      {TimeSpan::fromHours(49.25), 2, 1, 15, 0, 0},
      {TimeSpan::fromMilliseconds(3723004), 0, 1, 2, 3, 4},
      {TimeSpan::fromMinutes(-1441), -1, 0, -1, 0, 0},
      {TimeSpan::zero(), 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.span.days(), c.days) << c.span.ticks;
    EXPECT_EQ(c.span.hours(), c.hours) << c.span.ticks;
    EXPECT_EQ(c.span.minutes(), c.minutes) << c.span.ticks;
    EXPECT_EQ(c.span.seconds(), c.seconds) << c.span.ticks;
    EXPECT_EQ(c.span.milliseconds(), c.milliseconds) << c.span.ticks;
  }
}

TEST(TimeSpan, TotalsAreFractional) {
  const TimeSpan span = TimeSpan::fromHours(36);
  EXPECT_DOUBLE_EQ(span.totalDays(), 1.5);
  EXPECT_DOUBLE_EQ(span.totalHours(), 36.0);
  EXPECT_DOUBLE_EQ(span.totalMinutes(), 2160.0);
  EXPECT_DOUBLE_EQ(span.totalSeconds(), 129600.0);
  EXPECT_DOUBLE_EQ(TimeSpan::fromSeconds(-0.25).totalMilliseconds(), -250.0);
  // "more than one whole day" tests against totals, not the days() component
  EXPECT_GT((TimeSpan::fromDays(1) + TimeSpan{1}).totalDays(), 1.0);
  // One tick past a day still reads as 1 here, so a test for days() > 1 would hold only from the
  // second full day on.
  EXPECT_EQ((TimeSpan::fromDays(1) + TimeSpan{1}).days(), 1);
}

TEST(TimeSpan, FromDoublesRoundToTicksAndSaturate) {
  EXPECT_EQ(TimeSpan::fromMinutes(10).ticks, 6'000'000'000);
  // 1.23456789 s is 12,345,678.9 ticks, rounded to the nearest tick rather than cut.
  EXPECT_EQ(TimeSpan::fromSeconds(1.23456789).ticks, 12'345'679);
  EXPECT_EQ(TimeSpan::fromSeconds(std::nan("")).ticks, 0);
  // Casting an oversized double to an integer is undefined, so the limit has to come before the
  // cast; NaN, which has no nearer end, becomes zero.
  EXPECT_EQ(TimeSpan::fromDays(1e300).ticks, kMax);
  EXPECT_EQ(TimeSpan::fromDays(-1e300).ticks, kMin);
  EXPECT_EQ(TimeSpan::fromSeconds(std::numeric_limits<double>::infinity()).ticks, kMax);
}

TEST(TimeSpan, ArithmeticSaturates) {
  EXPECT_EQ((TimeSpan{kMax} + TimeSpan{1}).ticks, kMax);
  EXPECT_EQ((TimeSpan{kMin} - TimeSpan{1}).ticks, kMin);
  EXPECT_EQ((TimeSpan{kMin} + TimeSpan{-1}).ticks, kMin);
  EXPECT_EQ((TimeSpan{kMax} - TimeSpan{-1}).ticks, kMax);
  // The range has one more negative value than positive, so the minimum has no exact opposite and
  // its negation stops at the maximum.
  EXPECT_EQ((-TimeSpan{kMin}).ticks, kMax);
  EXPECT_EQ((TimeSpan::fromSeconds(5) - TimeSpan::fromSeconds(7)).ticks, -20'000'000);
  TimeSpan span = TimeSpan::fromSeconds(1);
  span += TimeSpan::fromSeconds(2);
  span -= TimeSpan::fromSeconds(0.5);
  EXPECT_EQ(span, TimeSpan::fromSeconds(2.5));
}

TEST(TimeSpan, Compares) {
  EXPECT_LT(TimeSpan::fromSeconds(-1), TimeSpan::zero());
  EXPECT_GT(TimeSpan::fromHours(24), TimeSpan::fromMinutes(1439));
  EXPECT_EQ(TimeSpan::fromHours(24), TimeSpan::fromDays(1));
  // Equality is exact to the tick, with no tolerance.
  EXPECT_NE(TimeSpan::fromHours(24), TimeSpan::fromDays(1) + TimeSpan{1});
}

}  // namespace
}  // namespace eng
