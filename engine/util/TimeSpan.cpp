/*
 * Builds time spans from floating-point amounts of a unit and does their arithmetic on 64-bit
 * ticks. The factories all go through one scaling function, and each operation clamps to the ends
 * of the tick range when its result does not fit.
 */
#include "engine/util/TimeSpan.h"

#include <cmath>
#include <limits>

namespace eng {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TimeSpan fromScaled(double value, std::int64_t ticksPerUnit) {
  const double ticks = value * static_cast<double>(ticksPerUnit);
  if (std::isnan(ticks)) return {};
  // 2^63 as a double; every double below it converts without overflow.
  constexpr double kLimit = 9223372036854775808.0;
  if (ticks >= kLimit) return {kMax};
  if (ticks <= -kLimit) return {kMin};
  // Rounds halves away from zero; the checks above keep the argument inside the range llround can
  // return.
  return {static_cast<std::int64_t>(std::llround(ticks))};
}

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  // A sum overflows only when both terms have the same sign, so the sign of b tells which end was
  // passed.
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? kMax : kMin;
  return r;
}

}  // namespace

TimeSpan TimeSpan::fromDays(double days) {
  return fromScaled(days, kTicksPerDay);
}
TimeSpan TimeSpan::fromHours(double hours) {
  return fromScaled(hours, kTicksPerHour);
}
TimeSpan TimeSpan::fromMinutes(double minutes) {
  return fromScaled(minutes, kTicksPerMinute);
}
TimeSpan TimeSpan::fromSeconds(double seconds) {
  return fromScaled(seconds, kTicksPerSecond);
}
TimeSpan TimeSpan::fromMilliseconds(double milliseconds) {
  return fromScaled(milliseconds, kTicksPerMillisecond);
}

TimeSpan TimeSpan::operator-() const {
  // The smallest value has no positive counterpart in 64 bits, so it turns into the largest.
  return {ticks == kMin ? kMax : -ticks};
}

TimeSpan& TimeSpan::operator+=(TimeSpan other) {
  ticks = saturatingAdd(ticks, other.ticks);
  return *this;
}

TimeSpan& TimeSpan::operator-=(TimeSpan other) {
  std::int64_t r = 0;
  // A difference overflows only when the signs differ: subtracting a negative passes the top,
  // subtracting a positive the bottom.
  ticks = __builtin_sub_overflow(ticks, other.ticks, &r) ? (other.ticks < 0 ? kMax : kMin) : r;
  return *this;
}

}  // namespace eng
