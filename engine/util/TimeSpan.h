#pragma once
// A signed length of time in ticks of 100 ns, the resolution the game's stored dates and
// timers were made with. Components follow the span's sign: -90 s has minutes() == -1 and
// seconds() == -30. Arithmetic saturates at the tick range instead of overflowing.

#include <compare>
#include <cstdint>

namespace eng {

struct TimeSpan {
  static constexpr std::int64_t kTicksPerMillisecond = 10'000;
  static constexpr std::int64_t kTicksPerSecond = 1'000 * kTicksPerMillisecond;
  static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

  std::int64_t ticks = 0;

  static constexpr TimeSpan zero() { return {}; }
  // Rounded to the nearest tick; NaN gives zero, out-of-range values saturate.
  static TimeSpan fromDays(double days);
  static TimeSpan fromHours(double hours);
  static TimeSpan fromMinutes(double minutes);
  static TimeSpan fromSeconds(double seconds);
  static TimeSpan fromMilliseconds(double milliseconds);

  double totalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }
  double totalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
  double totalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }
  double totalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
  double totalMilliseconds() const { return static_cast<double>(ticks) / kTicksPerMillisecond; }

  int days() const { return static_cast<int>(ticks / kTicksPerDay); }
  int hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
  int minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
  int seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
  int milliseconds() const { return static_cast<int>(ticks / kTicksPerMillisecond % 1000); }

  TimeSpan operator-() const;
  TimeSpan& operator+=(TimeSpan other);
  TimeSpan& operator-=(TimeSpan other);
  friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return a += b; }
  friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return a -= b; }
  friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;
  friend constexpr bool operator==(TimeSpan, TimeSpan) = default;
};

}  // namespace eng
