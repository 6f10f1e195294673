#pragma once
// A calendar date and time of day without a time zone, local time by convention, counted
// in 100 ns ticks from 0001-01-01 00:00:00 (proleptic Gregorian) up to 9999-12-31. The
// default value, minValue(), stands for "never" in stored data. Nothing here throws:
// invalid input gives minValue() and arithmetic saturates at the ends of the range.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/util/TimeSpan.h"

namespace eng {

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
 public:
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 end

  constexpr DateTime() = default;
  // Components out of range (month 13, Feb 30, hour 24) give minValue().
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  static bool isValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  static constexpr DateTime minValue() { return {}; }
  static constexpr DateTime maxValue() { return DateTime(Ticks{kMaxTicks}); }
  // Clamped to [minValue, maxValue].
  static DateTime fromTicks(std::int64_t ticks);
  // The local wall-clock time of a Unix time (time zone of the process, localtime_r).
  static DateTime fromUnixLocal(std::int64_t unixSeconds);
  // The local wall clock now, with sub-second ticks.
  static DateTime systemNow();

  // Reads, around optional white space:
  //   "M/d/yyyy H:mm[:ss]"  with optional " AM"/" PM" (12-hour, older stored data)
  //   "M/d/yyyy"            a bare date; one or two digits for month, day and hour
  //   "yyyy-MM-ddTHH:mm[:ss[.fffffff]]" ISO 8601 ('T' or ' ' between), with optional "Z"
  //                         or "+hh:mm"/"-hh:mm"/"+hhmm"/"+hh": converted to local time
  //   "yyyy-MM-dd"          a bare date
  //   "yyyy-MM-dd tt h:mm:ss" the Korean general form, tt being "오전" (AM) or "오후" (PM)
  // Anything else, an impossible date and an empty text give minValue().
  static DateTime parse(std::string_view text);
  // As parse, reporting failure; `out` becomes minValue() then.
  static bool tryParse(std::string_view text, DateTime& out);

  std::int64_t ticks() const { return ticks_; }
  bool isMin() const { return ticks_ == 0; }
  // Midnight at the start of the same day.
  DateTime date() const { return DateTime(Ticks{ticks_ - ticks_ % TimeSpan::kTicksPerDay}); }
  TimeSpan timeOfDay() const { return {ticks_ % TimeSpan::kTicksPerDay}; }

  int year() const;
  int month() const;
  int day() const;
  int hour() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerHour % 24); }
  int minute() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMinute % 60); }
  int second() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerSecond % 60); }
  int millisecond() const {
    return static_cast<int>(ticks_ / TimeSpan::kTicksPerMillisecond % 1000);
  }
  DayOfWeek dayOfWeek() const;

  DateTime addDays(double days) const { return *this + TimeSpan::fromDays(days); }
  DateTime addHours(double hours) const { return *this + TimeSpan::fromHours(hours); }
  DateTime addMinutes(double minutes) const { return *this + TimeSpan::fromMinutes(minutes); }
  DateTime addSeconds(double seconds) const { return *this + TimeSpan::fromSeconds(seconds); }

  DateTime& operator+=(TimeSpan span);
  DateTime& operator-=(TimeSpan span) { return *this += -span; }
  friend DateTime operator+(DateTime t, TimeSpan span) { return t += span; }
  friend DateTime operator-(DateTime t, TimeSpan span) { return t -= span; }
  friend TimeSpan operator-(DateTime a, DateTime b) { return {a.ticks_ - b.ticks_}; }
  friend constexpr auto operator<=>(DateTime, DateTime) = default;
  friend constexpr bool operator==(DateTime, DateTime) = default;

  // "MM/dd/yyyy HH:mm:ss", e.g. "03/07/2026 14:05:09": the form dates are stored in.
  std::string toStoreText() const;
  // "MM/dd/yyyy 00:00:00" of this date: the stored form of a day boundary.
  std::string toDayBoundaryText() const;
  // Custom form: yyyy yy MM M MMM MMMM dd d ddd dddd HH H hh h mm m ss s tt t f..fffffff,
  // English names, text in '...' or "..." and after '\' copied as is, any other
  // character copied as is. E.g. "yyyy/MM/dd hh:mm:ss" -> "2026/03/07 02:05:09".
  std::string toText(std::string_view pattern) const;

 private:
  struct Ticks {
    std::int64_t value;
  };
  explicit constexpr DateTime(Ticks t) : ticks_(t.value) {}

  std::int64_t ticks_ = 0;
};

// Whether both fall on the same calendar date, whatever the hours between them.
bool isSameDay(DateTime a, DateTime b);
// Calendar days from a's date to b's date: 23:59 to 00:01 of the next day is 1.
int daysBetween(DateTime a, DateTime b);

}  // namespace eng
