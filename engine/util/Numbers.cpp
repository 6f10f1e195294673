/*
 * Rounds floating-point values and converts numbers to and from text without using the C locale.
 * The formatters first deal with NaN, infinities and zero, then ask to_chars for scientific text
 * and pass it to one shared layout step, which picks fixed or exponent notation. The readers share
 * one template that trims white space and accepts the text only if the whole rest is a number. The
 * rounding functions build on a single half-to-even routine that works in double.
 */
#include "engine/util/Numbers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <system_error>

namespace eng {
namespace {

// The runtime leaves values this large untouched when rounding to decimals.
constexpr double kDecimalRoundLimit = 1e16;

std::string_view trimSpaces(std::string_view s) {
  constexpr std::string_view kSpaces = " \t\r\n\f\v";
  const auto first = s.find_first_not_of(kSpaces);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kSpaces) - first + 1);
}

// Lays out to_chars' scientific text ("-d.ddde+XX") in the fixed form when the exponent is
// in [-4, fixedBelow), else in the exponent form; trailing zeros of the digits are dropped.
std::string layoutScientific(std::string_view sci, int fixedBelow) {
  std::string out;
  if (sci.front() == '-') {
    out += '-';
    sci.remove_prefix(1);
  }
  const auto e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e)) {
    if (c != '.') digits += c;
  }
  // One digit must stay, because the exponent form below reads digits[0].
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();
  int exp = 0;
  std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exp);
  const int n = static_cast<int>(digits.size());

  if (exp > -5 && exp < fixedBelow) {
    // The exponent gives the zeros after the point: "15" with exponent -3 gets two and becomes
    // "0.0015".
    if (exp < 0) {
      out += "0.";
      out.append(static_cast<std::size_t>(-exp - 1), '0');
      out += digits;
    } else if (n <= exp + 1) {
      out += digits;
      out.append(static_cast<std::size_t>(exp + 1 - n), '0');
    } else {
      // exp + 1 digits belong before the point: "12345" with exponent 2 becomes "123.45".
      out.append(digits, 0, static_cast<std::size_t>(exp + 1));
      out += '.';
      out.append(digits, static_cast<std::size_t>(exp + 1));
    }
    return out;
  }
  out += digits[0];
  if (n > 1) {
    out += '.';
    out.append(digits, 1);
  }
  out += exp < 0 ? "E-" : "E+";
  const int mag = exp < 0 ? -exp : exp;
  if (mag < 10) out += '0';
  out += std::to_string(mag);
  return out;
}

// Shortest texts switch to the exponent form from 1e15 on.
constexpr int kShortestFixedBelow = 15;

// Takes out the values the layout step cannot handle or would sign: NaN and infinities have no
// exponent, and -0.0 equals 0 and so prints without its minus.
std::optional<std::string> nonFiniteOrZero(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (v == 0) return "0";
  return std::nullopt;
}

template <typename T>
std::string formatShortest(T v) {
  if (auto special = nonFiniteOrZero(v)) return *special;
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  return layoutScientific(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)),
                          kShortestFixedBelow);
}

template <typename T>
bool parseWhole(std::string_view text, T& out) {
  text = trimSpaces(text);
  if (text.empty()) return false;
  T value{};
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number followed by other text parses without an error code, so the end pointer has to be
  // checked as well.
  if (res.ec != std::errc{} || res.ptr != text.data() + text.size()) return false;
  out = value;
  return true;
}

}  // namespace

double roundHalfEven(double v) {
  if (!std::isfinite(v)) return v;
  const double lower = std::floor(v);
  // Exact: v and its floor are less than 1 apart.
  const double frac = v - lower;
  if (frac < 0.5) return lower;
  if (frac > 0.5) return lower + 1.0;
  // Exactly half: the even neighbour wins. For -2.5 the floor is -3, fmod gives -1, and the result
  // is -2.
  return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

int roundToInt(float v) {
  if (std::isnan(v)) return 0;
  const double r = roundHalfEven(v);
  // The limits are compared in double, which holds both exactly, before the cast; casting an
  // out-of-range value would be undefined.
  if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(r);
}

float roundTo1(float v) {
  const double wide = v;
  // Written as a negated "less than" so that NaN, which fails every comparison, also returns here.
  if (!(std::fabs(wide) < kDecimalRoundLimit)) return v;
  return static_cast<float>(roundHalfEven(wide * 10.0) / 10.0);
}

std::string formatFloat(double v) {
  return formatShortest(v);
}
std::string formatFloat(float v) {
  return formatShortest(v);
}

std::string formatFloat(float v, int significantDigits) {
  if (auto special = nonFiniteOrZero(v)) return *special;
  const int digits = std::max(1, significantDigits);
  char buf[128];
  const auto res =
      std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits - 1);
  if (res.ec != std::errc{}) return formatShortest(v);  // more digits than a float has
  // The exponent is read after rounding, so 99.96f at 3 digits arrives as "1.00e+02" and is laid
  // out as "100".
  return layoutScientific(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)), digits);
}

bool parseFloat(std::string_view text, float& out) {
  return parseWhole(text, out);
}
bool parseInt(std::string_view text, int& out) {
  return parseWhole(text, out);
}

}  // namespace eng
