/*
 * Turns one number and a specifier text into an optional string. Both entry points first parse the
 * specifier into a small settings struct; a failed parse ends in nullopt, and a plain one goes
 * straight to ordinary number printing. Otherwise the value is broken into a sign, a string of
 * decimal digits and a point position, rounded as text on those digits, and then laid out with
 * padding and group marks. Working on decimal digits keeps binary error out of the rounding step.
 * Rounding must come before layout, because a carry can add an integer digit and a vanished value
 * loses its sign.
 */
#include "engine/util/NumberFormat.h"

#include <charconv>
#include <cmath>

#include "engine/util/Numbers.h"

namespace eng {
namespace {

// Significant digits the runtime keeps of a double before rounding it for a text.
constexpr int kDoubleDigits = 15;

// A number as decimal digits: |value| = 0.d1d2...dn x 10^point, no leading or trailing
// zeros; no digits at all means zero.
struct Digits {
  bool negative = false;
  std::string digits;
  int point = 0;
};

void stripTrailingZeros(Digits& d) {
  while (!d.digits.empty() && d.digits.back() == '0')
    d.digits.pop_back();
}

Digits digitsOf(std::int64_t v) {
  Digits d;
  d.negative = v < 0;
  // Negating in unsigned arithmetic also works for the smallest int64, whose magnitude 2^63 has no
  // signed counterpart.
  const std::uint64_t mag = d.negative ? 0 - static_cast<std::uint64_t>(v) : v;
  if (mag == 0) return d;
  d.digits = std::to_string(mag);
  // The point is taken before the zeros are stripped, so 1200 becomes "12" with point 4 and keeps
  // its size.
  d.point = static_cast<int>(d.digits.size());
  stripTrailingZeros(d);
  return d;
}

// Needs a finite value: the text of a NaN or an infinity has no 'e' to split at.
Digits digitsOf(double v) {
  Digits d;
  d.negative = std::signbit(v);
  char buf[40];
  // "d.dddddddddddddde+XX": exactly kDoubleDigits significant digits, correctly rounded,
  // whatever the C locale's decimal mark.
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific,
                                 kDoubleDigits - 1);
  const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  const auto e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c != '.') d.digits += c;
  }
  int exponent = 0;
  // from_chars rejects a leading '+', so it is skipped, while a '-' is left for it to read.
  const auto exp = text.substr(e + 1 + (text[e + 1] == '+' ? 1 : 0));
  std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
  // Scientific text has one digit before its mark and Digits has none, hence the 1: 1234.5 has
  // exponent 3 and point 4.
  d.point = exponent + 1;
  stripTrailingZeros(d);
  // Zero has exponent 0 and would keep point 1, which makes render write a "0" even where the
  // specifier forces no digit.
  if (d.digits.empty()) d.point = 0;
  return d;
}

// Keeps `decimals` digits after the point, a dropped half going away from zero.
void roundAt(Digits& d, int decimals) {
  // Index of the first digit to drop. For 1.005 with two decimals the digits are "1005", point 1
  // and keep 3, so the '5' decides and "100" becomes "101".
  const int keep = d.point + decimals;
  if (keep >= static_cast<int>(d.digits.size())) return;
  // The first digit lies more than one place below the last kept one, so it cannot round up: 0.001
  // with one decimal has point -2 and keep -1.
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
      d.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    // All kept digits were nines, or none was kept. 999.5 without decimals goes from "999" to
    // "000" to "1000" with point 4; 0.5 goes from "" to "1" with point 1.
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    } else {
      ++d.digits[static_cast<std::size_t>(i)];
    }
  }
  stripTrailingZeros(d);
}

std::string render(const Digits& d, int decimals, bool grouped, int minIntDigits) {
  const int n = static_cast<int>(d.digits.size());
  // Places outside the stored digits read as '0'. This restores stripped zeros and fills the gap
  // after the point: 0.001 has point -2, so its decimals are read from -2, -1 and 0.
  auto digitAt = [&](int i) {
    return i >= 0 && i < n ? d.digits[static_cast<std::size_t>(i)] : '0';
  };

  std::string integer;
  for (int i = 0; i < d.point; ++i)
    integer += digitAt(i);
  if (static_cast<int>(integer.size()) < minIntDigits) {
    integer.insert(0, static_cast<std::size_t>(minIntDigits) - integer.size(), '0');
  }
  std::string out;
  if (d.negative && n > 0) out += '-';
  if (grouped) {
    for (std::size_t i = 0; i < integer.size(); ++i) {
      // Counts from the right, so a length of 7 gets commas before indexes 1 and 4: "1,234,567".
      // Padding zeros are already in and get grouped too.
      if (i > 0 && (integer.size() - i) % 3 == 0) out += ',';
      out += integer[i];
    }
  } else {
    out += integer;
  }
  if (decimals > 0) {
    out += '.';
    for (int i = 0; i < decimals; ++i)
      out += digitAt(d.point + i);
  }
  return out;
}

struct Specifier {
  enum class Kind { Plain, Fixed, Grouped, Decimal, Custom } kind = Kind::Plain;
  int precision = -1;    // -1: the specifier's default
  int minIntDigits = 1;  // custom: digits forced by '0'
  bool grouped = false;  // custom: a ',' between digit places
};

// The text must not be empty, since front() is read at once. On failure the specifier may be
// partly changed; parseSpecifier then discards it.
bool parseCustom(std::string_view text, Specifier& specifier) {
  // Digit places with single ',' between them; a ',' at either end would scale the number,
  // which the game never asks for.
  if (text.front() == ',' || text.back() == ',') return false;
  int places = 0;
  int firstZero = -1;
  char prev = '\0';
  for (char c : text) {
    if (c == ',') {
      if (prev == ',') return false;
      specifier.grouped = true;
    } else if (c == '#' || c == '0') {
      if (c == '0' && firstZero < 0) firstZero = places;
      ++places;
    } else {
      return false;
    }
    prev = c;
  }
  specifier.kind = Specifier::Kind::Custom;
  // Counts the places from the first '0' to the end, so a '#' after it counts as well: "#,##0" has
  // 4 places with the first zero at 3 and gives 1, "0##" gives 3.
  specifier.minIntDigits = firstZero < 0 ? 0 : places - firstZero;
  return true;
}

std::optional<Specifier> parseSpecifier(std::string_view text) {
  Specifier specifier;
  if (text.empty()) return specifier;
  // Setting this bit lowers ASCII capitals and leaves '#', '0' and ',' as they are.
  const char letter = static_cast<char>(text.front() | 0x20);
  const std::string_view digits = text.substr(1);
  if (letter == 'f' || letter == 'n' || letter == 'd') {
    if (digits.size() > 2) return std::nullopt;
    for (char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
    }
    if (!digits.empty() && !parseInt(digits, specifier.precision)) return std::nullopt;
    specifier.kind = letter == 'f'   ? Specifier::Kind::Fixed
                     : letter == 'n' ? Specifier::Kind::Grouped
                                     : Specifier::Kind::Decimal;
    return specifier;
  }
  if (parseCustom(text, specifier)) return specifier;
  return std::nullopt;
}

std::string renderSpecifier(Digits d, const Specifier& specifier) {
  switch (specifier.kind) {
    case Specifier::Kind::Fixed:
    case Specifier::Kind::Grouped: {
      const int decimals = specifier.precision < 0 ? 2 : specifier.precision;
      roundAt(d, decimals);
      return render(d, decimals, specifier.kind == Specifier::Kind::Grouped, 1);
    }
    case Specifier::Kind::Decimal:
      return render(d, 0, false, specifier.precision < 0 ? 1 : specifier.precision);
    case Specifier::Kind::Custom:
      roundAt(d, 0);
      return render(d, 0, specifier.grouped, specifier.minIntDigits);
    case Specifier::Kind::Plain:
      break;
  }
  return {};
}

}  // namespace

std::optional<std::string> formatInteger(std::int64_t v, std::string_view specifier) {
  const auto parsed = parseSpecifier(specifier);
  if (!parsed) return std::nullopt;
  if (parsed->kind == Specifier::Kind::Plain) return std::to_string(v);
  return renderSpecifier(digitsOf(v), *parsed);
}

std::optional<std::string> formatDouble(double v, std::string_view specifier) {
  const auto parsed = parseSpecifier(specifier);
  if (!parsed || parsed->kind == Specifier::Kind::Decimal) return std::nullopt;
  // Non-finite values leave here, before digitsOf.
  if (parsed->kind == Specifier::Kind::Plain || !std::isfinite(v)) return formatFloat(v);
  return renderSpecifier(digitsOf(v), *parsed);
}

}  // namespace eng
