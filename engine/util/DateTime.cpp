/*
 * Implements a date and time stored as one count of 100 ns ticks from 0001-01-01. Fields are
 * checked and turned into a day number by the calendar functions; reading a date field divides the
 * ticks back into days and converts again. Adding a span goes through fromTicks, which clamps to
 * the range from 0 to kMaxTicks instead of overflowing. The text functions all end in toText,
 * which interprets a pattern.
 */
#include "engine/util/DateTime.h"

#include <charconv>
#include <chrono>
#include <ctime>

#include "engine/util/Calendar.h"

namespace eng {
namespace {

constexpr std::string_view kMonthNames[] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
constexpr std::string_view kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};

// Appends a non-negative number with leading zeros up to minDigits.
void appendNumber(std::string& out, std::int64_t value, int minDigits) {
  // An int64 needs at most 20 characters, sign included, so to_chars cannot run out of room.
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  const auto length = static_cast<int>(res.ptr - buf);
  // Pads but never cuts: 7 with two digits gives "07", while 2024 stays whole.
  if (length < minDigits) out.append(static_cast<std::size_t>(minDigits - length), '0');
  out.append(buf, res.ptr);
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
  // Invalid fields raise no error, they just leave ticks_ unassigned here; a caller that has to
  // tell the difference asks isValid.
  if (!isValid(year, month, day, hour, minute, second)) return;
  ticks_ = calendar::dayFromCivil(year, month, day) * TimeSpan::kTicksPerDay +
           hour * TimeSpan::kTicksPerHour + minute * TimeSpan::kTicksPerMinute +
           second * TimeSpan::kTicksPerSecond;
}

bool DateTime::isValid(int year, int month, int day, int hour, int minute, int second) {
  // The month must be tested before daysInMonth, which uses it as a table index.
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= calendar::daysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
         minute <= 59 && second >= 0 && second <= 59;
}

DateTime DateTime::fromTicks(std::int64_t ticks) {
  return DateTime(Ticks{ticks < 0 ? 0 : ticks > kMaxTicks ? kMaxTicks : ticks});
}

DateTime DateTime::fromUnixLocal(std::int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return unixSeconds < 0 ? minValue() : maxValue();
  // Widened before the addition, so that an extreme tm_year cannot overflow int.
  const std::int64_t year = std::int64_t{local.tm_year} + 1900;
  if (year < 1) return minValue();
  if (year > 9999) return maxValue();
  // A leap second arrives as 60, which the constructor would reject along with the whole date, so
  // it becomes 59.
  return DateTime(static_cast<int>(year), local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec);
}

DateTime DateTime::systemNow() {
  using namespace std::chrono;
  const auto sinceEpoch = system_clock::now().time_since_epoch();
  // Rounds down even for times before 1970, so the fraction is never negative. A quarter of a
  // second is 250,000,000 ns, or 2,500,000 ticks.
  const auto whole = floor<seconds>(sinceEpoch);
  const auto fraction = duration_cast<nanoseconds>(sinceEpoch - whole).count() / 100;
  return fromUnixLocal(whole.count()) + TimeSpan{fraction};
}

int DateTime::year() const {
  return calendar::civilFromDay(ticks_ / TimeSpan::kTicksPerDay).year;
}
int DateTime::month() const {
  return calendar::civilFromDay(ticks_ / TimeSpan::kTicksPerDay).month;
}
int DateTime::day() const {
  return calendar::civilFromDay(ticks_ / TimeSpan::kTicksPerDay).day;
}

// Sunday is 0, hence the added 1: day 0 gives 1, Monday, and day 719162 (1970-01-01) gives 719163
// % 7 = 4, Thursday.
DayOfWeek DateTime::dayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<DayOfWeek>((ticks_ / TimeSpan::kTicksPerDay + 1) % 7);
}

DateTime& DateTime::operator+=(TimeSpan span) {
  // Both stay far from the int64 limits unless the span is extreme; saturate it first.
  if (span.ticks > kMaxTicks) span.ticks = kMaxTicks;
  if (span.ticks < -kMaxTicks) span.ticks = -kMaxTicks;
  *this = fromTicks(ticks_ + span.ticks);
  return *this;
}

std::string DateTime::toStoreText() const {
  return toText("MM/dd/yyyy HH:mm:ss");
}
std::string DateTime::toDayBoundaryText() const {
  return date().toStoreText();
}

std::string DateTime::toText(std::string_view pattern) const {
  const auto civil = calendar::civilFromDay(ticks_ / TimeSpan::kTicksPerDay);
  const int h = hour();
  std::string out;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    // Quoted text is copied unchanged. Without a closing quote the rest of the pattern is literal,
    // and `i` moves past the end, which stops the loop.
    if (c == '\'' || c == '"') {
      const auto close = pattern.find(c, i + 1);
      const auto end = close == std::string_view::npos ? pattern.size() : close;
      out.append(pattern, i + 1, end - i - 1);
      i = end + 1;
      continue;
    }
    if (c == '\\') {
      // A backslash copies the next character as it is; at the very end of the pattern it adds
      // nothing.
      if (i + 1 < pattern.size()) out += pattern[i + 1];
      i += 2;
      continue;
    }
    // A run of one repeated character is a single field, and its length picks the form: in March
    // "M" gives 3, "MM" 03, "MMM" Mar and "MMMM" March.
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c)
      ++run;
    const int n = static_cast<int>(run);
    const int two = n >= 2 ? 2 : 1;
    switch (c) {
      case 'y':
        if (n <= 2) {
          // The year 2005 gives 5 for "y" and 05 for "yy".
          appendNumber(out, civil.year % 100, n);
        } else {
          appendNumber(out, civil.year, n);
        }
        break;
      case 'M':
        if (n <= 2) {
          appendNumber(out, civil.month, n);
        } else {
          const auto name = kMonthNames[civil.month - 1];
          out += n == 3 ? name.substr(0, 3) : name;
        }
        break;
      case 'd':
        if (n <= 2) {
          appendNumber(out, civil.day, n);
        } else {
          const auto name = kDayNames[static_cast<int>(dayOfWeek())];
          out += n == 3 ? name.substr(0, 3) : name;
        }
        break;
      case 'H':
        appendNumber(out, h, two);
        break;
      case 'h':
        // Hours 0 and 12 both read as 12, and 13 reads as 1.
        appendNumber(out, h % 12 == 0 ? 12 : h % 12, two);
        break;
      case 'm':
        appendNumber(out, minute(), two);
        break;
      case 's':
        appendNumber(out, second(), two);
        break;
      case 't':
        out += n == 1 ? (h < 12 ? "A" : "P") : (h < 12 ? "AM" : "PM");
        break;
      case 'f': {
        const int digits = n > 7 ? 7 : n;
        std::int64_t fraction = ticks_ % TimeSpan::kTicksPerSecond;
        // A second has seven digits of ticks; dividing drops the low ones without rounding, so
        // 1,234,567 ticks with "fff" give 123.
        for (int k = digits; k < 7; ++k)
          fraction /= 10;
        appendNumber(out, fraction, digits);
        break;
      }
      default:
        out.append(run, c);
        break;
    }
    i += run;
  }
  return out;
}

bool isSameDay(DateTime a, DateTime b) {
  return a.date() == b.date();
}

// Counts changes of date rather than spans of 24 hours: from 23:59 to 00:01 the next day is 1. The
// result is negative when `b` is on an earlier day.
int daysBetween(DateTime a, DateTime b) {
  return (b.date() - a.date()).days();
}

}  // namespace eng
