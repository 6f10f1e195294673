/*
 * Writes a float by taking its rounded scientific digits and exponent apart, then placing the
 * decimal point by hand. Reading back is left to the engine's float parser.
 */
#include "core/items/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/util/Numbers.h"

namespace core {

std::string formatDecimal7(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // Negative zero compares equal to 0 as well, so it loses its sign here.
  if (v == 0) return "0";

  // Seven significant digits, correctly rounded from the float's exact value: "d.dddddde+XX".
  char buf[32];
  // Six digits after the point plus the leading one make seven. Rounding comes first, so a carry
  // into the next power of ten is already in the exponent.
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 6);
  std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));

  std::string out;
  if (sci.front() == '-') {
    out += '-';
    sci.remove_prefix(1);
  }
  const auto e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e))
    if (c != '.') digits += c;
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();
  const int exp = std::atoi(std::string(sci.substr(e + 1)).c_str());
  const int n = static_cast<int>(digits.size());

  // Plain notation covers exponents -4 to 6. By example: 0.0015 has digits "15" and exponent -3,
  // so two zeros follow "0."; 1200 has "12" and 3, so two zeros are appended; 86.4 has "864" and
  // 1, so the point goes after two digits.
  if (exp > -5 && exp < 7) {
    if (exp < 0) {
      out += "0.";
      out.append(static_cast<std::size_t>(-exp - 1), '0');
      out += digits;
    } else if (n <= exp + 1) {
      out += digits;
      out.append(static_cast<std::size_t>(exp + 1 - n), '0');
    } else {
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
  const int mag = std::abs(exp);
  // The exponent has at least two digits, as in "1E-05".
  if (mag < 10) out += '0';
  out += std::to_string(mag);
  return out;
}

bool parseDecimal(std::string_view text, float& out) {
  return eng::parseFloat(text, out);
}

}  // namespace core
