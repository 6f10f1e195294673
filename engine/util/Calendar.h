#pragma once
// Proleptic Gregorian calendar arithmetic on day numbers counted from 0001-01-01 (day 0).

#include <cstdint>

namespace eng::calendar {

struct CivilDate {
  int year = 1;
  int month = 1;
  int day = 1;
};

constexpr bool isLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

constexpr int daysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days between 0001-01-01 and 1970-01-01.
constexpr std::int64_t kUnixEpochDay = 719'162;

// Day number of a valid date. Counts eras of 400 years from 0000-03-01 so that the leap
// day falls at the end of each counted year.
constexpr std::int64_t dayFromCivil(int year, int month, int day) {
  const std::int64_t y = year - (month <= 2 ? 1 : 0);
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146'097 + dayOfEra - 306;  // 306: days from 0000-03-01 to 0001-01-01
}

constexpr CivilDate civilFromDay(std::int64_t dayNumber) {
  const std::int64_t z = dayNumber + 306;
  const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
  const std::int64_t dayOfEra = z - era * 146'097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

static_assert(dayFromCivil(1, 1, 1) == 0);
static_assert(dayFromCivil(1970, 1, 1) == kUnixEpochDay);
static_assert(civilFromDay(kUnixEpochDay).year == 1970);

}  // namespace eng::calendar
