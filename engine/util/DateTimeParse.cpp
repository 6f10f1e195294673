// Reading dates back from stored texts: the store form, the older 12-hour and Korean
// general forms, and ISO 8601.

#include <ctime>

#include "engine/util/Calendar.h"
#include "engine/util/DateTime.h"

namespace eng {
namespace {

// Spelled as UTF-8 bytes. The case folding in takeWord changes nothing but A to Z, so these bytes
// have to match exactly.
constexpr std::string_view kKoreanAm = "\xEC\x98\xA4\xEC\xA0\x84";  // 오전
constexpr std::string_view kKoreanPm = "\xEC\x98\xA4\xED\x9B\x84";  // 오후

// A forward cursor over the text. take and takeWord leave the position alone when they fail, but
// number and digits may already have moved past some digits, so callers give up on the text after
// a failed read instead of trying another form.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool atEnd() const { return pos_ >= text_.size(); }
  // Past the end this gives '\0', which is no digit, sign or separator, so callers can look ahead
  // without checking the length.
  char peek(std::size_t ahead = 0) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
  }
  bool take(char c) {
    if (atEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  bool skipSpaces() {
    const std::size_t start = pos_;
    while (!atEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
      ++pos_;
    return pos_ > start;
  }
  // Reads between minDigits and maxDigits decimal digits, not followed by another one.
  bool number(int minDigits, int maxDigits, int& out) {
    // The look at the next character stops a long run from being split: with limits 1 and 2,
    // "2026" reads 20, sees another digit and fails.
    return digits(minDigits, maxDigits, out) && !isDigit(peek());
  }
  // Reads between minDigits and maxDigits decimal digits; more digits may follow.
  bool digits(int minDigits, int maxDigits, int& out) {
    int value = 0;
    int count = 0;
    while (count < maxDigits && isDigit(peek())) {
      value = value * 10 + (text_[pos_++] - '0');
      ++count;
    }
    if (count < minDigits) return false;
    out = value;
    return true;
  }
  // The digits after a decimal point as ticks: seven are kept, more are dropped.
  bool fraction(std::int64_t& ticks) {
    if (!isDigit(peek())) return false;
    // The scale starts at a tenth of a second, 1,000,000 ticks: ".25" gives 2 * 1,000,000 + 5 *
    // 100,000 = 2,500,000. After the seventh digit the scale is 0, so further digits are consumed
    // but add nothing.
    std::int64_t scale = TimeSpan::kTicksPerSecond / 10;
    ticks = 0;
    while (isDigit(peek())) {
      ticks += (text_[pos_++] - '0') * scale;
      scale /= 10;
    }
    return true;
  }
  // Whether the text goes on with `word`, ASCII letters compared without case.
  bool takeWord(std::string_view word) {
    // pos_ stays at or below the size, so this unsigned subtraction cannot wrap.
    if (text_.size() - pos_ < word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
      if (lower(text_[pos_ + k]) != lower(word[k])) return false;
    }
    pos_ += word.size();
    return true;
  }

 private:
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  static char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

  std::string_view text_;
  std::size_t pos_ = 0;
};

enum class Meridiem { None, Am, Pm };

// Consumes nothing when it returns None, which lets readTime try it both before and after the
// digits.
Meridiem takeMeridiem(Scanner& s) {
  if (s.takeWord("AM") || s.takeWord(kKoreanAm)) return Meridiem::Am;
  if (s.takeWord("PM") || s.takeWord(kKoreanPm)) return Meridiem::Pm;
  return Meridiem::None;
}

struct Fields {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  std::int64_t fractionTicks = 0;
  // Tells "Z", an offset of zero that still needs converting, from a text without any offset,
  // which is taken as local already.
  bool hasOffset = false;
  int offsetMinutes = 0;  // local time of the text minus UTC
};

// A missing offset is a success with hasOffset left false; false is returned just for a malformed
// one.
bool readOffset(Scanner& s, Fields& f) {
  if (s.take('Z') || s.take('z')) {
    f.hasOffset = true;
    return true;
  }
  const bool minus = s.peek() == '-';
  if (!minus && s.peek() != '+') return true;
  s.take(s.peek());
  int hours = 0;
  int minutes = 0;
  // digits rather than number, because in "+0530" the minutes follow without a break. "+05" alone
  // leaves the minutes at 0, and "+053" fails for want of a second minute digit.
  if (!s.digits(2, 2, hours)) return false;
  if (s.take(':')) {
    if (!s.number(2, 2, minutes)) return false;
  } else if (s.peek() >= '0' && s.peek() <= '9' && !s.number(2, 2, minutes)) {
    return false;
  }
  if (hours > 14 || minutes > 59) return false;
  f.hasOffset = true;
  // The sign covers hours and minutes together: "-05:30" becomes -(5 * 60 + 30) = -330.
  f.offsetMinutes = (minus ? -1 : 1) * (hours * 60 + minutes);
  return true;
}

// The AM/PM word may stand before the time, as in the Korean form, or after it. It is looked for
// at the end just when none came first.
bool readTime(Scanner& s, Fields& f, bool iso) {
  Meridiem meridiem = takeMeridiem(s);
  if (meridiem != Meridiem::None) s.skipSpaces();
  if (!s.number(1, 2, f.hour) || !s.take(':') || !s.number(2, 2, f.minute)) return false;
  if (s.take(':')) {
    if (!s.number(2, 2, f.second)) return false;
    if (s.take('.') && !s.fraction(f.fractionTicks)) return false;
  }
  if (meridiem == Meridiem::None) {
    s.skipSpaces();
    meridiem = takeMeridiem(s);
  }
  if (meridiem != Meridiem::None) {
    if (f.hour > 12) return false;
    // 12 wraps to 0 before the afternoon is added: 12 AM is 0, 12 PM is 12 and 2 PM is 14. No
    // offset is read after such a word, so one written there is left over and makes readFields
    // fail.
    f.hour = f.hour % 12 + (meridiem == Meridiem::Pm ? 12 : 0);
  } else if (iso && !readOffset(s, f)) {
    return false;
  }
  return true;
}

bool readFields(std::string_view text, Fields& f) {
  Scanner s(text);
  s.skipSpaces();
  // A four-digit year puts its dash at index 4, which is enough to choose between the year-first
  // and the month-first layout.
  const bool iso = s.peek(4) == '-';
  if (iso) {
    if (!s.number(4, 4, f.year) || !s.take('-') || !s.number(1, 2, f.month) || !s.take('-') ||
        !s.number(1, 2, f.day)) {
      return false;
    }
  } else if (!s.number(1, 2, f.month) || !s.take('/') || !s.number(1, 2, f.day) || !s.take('/') ||
             !s.number(4, 4, f.year)) {
    return false;
  }
  // White space may separate date and time in both layouts, 'T' in the ISO one alone. A text that
  // ends here is a bare date, and its time fields keep their zeros.
  const bool spaced = s.skipSpaces();
  if (s.atEnd()) return true;
  if (!spaced && !(iso && (s.take('T') || s.take('t')))) return false;
  if (!readTime(s, f, iso)) return false;
  s.skipSpaces();
  return s.atEnd();
}

// Local time of the wall-clock value `ticks` written at `offsetMinutes` from UTC.
bool toLocal(std::int64_t ticks, int offsetMinutes, DateTime& out) {
  // The offset is local minus UTC, so it is subtracted: 14:00 at +09:00 is 05:00 UTC.
  const std::int64_t utc = ticks - offsetMinutes * TimeSpan::kTicksPerMinute;
  const std::int64_t fromEpoch = utc - calendar::kUnixEpochDay * TimeSpan::kTicksPerDay;
  std::int64_t seconds = fromEpoch / TimeSpan::kTicksPerSecond;
  std::int64_t rest = fromEpoch % TimeSpan::kTicksPerSecond;
  // Division truncates toward zero, so a time before 1970 can leave a negative remainder. Half a
  // second before the epoch gives 0 and -5,000,000 ticks, turned here into -1 second and
  // +5,000,000.
  if (rest < 0) {
    rest += TimeSpan::kTicksPerSecond;
    --seconds;
  }
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return false;
  // tm_sec can be 60 in a leap second; 59 keeps the value within the minute.
  const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
  // tm_year counts from 1900. Conversion can push a date near either end of the range out of years
  // 1 to 9999, which is reported as a failure.
  if (local.tm_year < 1 - 1900 || local.tm_year > 9999 - 1900) return false;
  out = DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                 second) +
        TimeSpan{rest};
  return true;
}

}  // namespace

bool DateTime::tryParse(std::string_view text, DateTime& out) {
  // Set first, so that each failing return below leaves minValue() behind. The text "1/1/0001"
  // succeeds with that same value, and the return value alone tells the two apart.
  out = minValue();
  Fields f;
  if (!readFields(text, f)) return false;
  // The scan checks little more than digit counts; month 13 or February 30 is caught here.
  if (!isValid(f.year, f.month, f.day, f.hour, f.minute, f.second)) return false;
  const DateTime written =
      DateTime(f.year, f.month, f.day, f.hour, f.minute, f.second) + TimeSpan{f.fractionTicks};
  if (!f.hasOffset) {
    out = written;
    return true;
  }
  return toLocal(written.ticks(), f.offsetMinutes, out);
}

DateTime DateTime::parse(std::string_view text) {
  DateTime result;
  tryParse(text, result);
  return result;
}

}  // namespace eng
