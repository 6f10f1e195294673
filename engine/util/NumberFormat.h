#pragma once
// Texts of one number under one composite format specifier, as the game's texts use them:
//   ""       plain: integers in decimal, doubles as formatFloat ("1.5")
//   "F<n>"   fixed, n decimals (default 2)            1234.5 -> "1234.50"
//   "N<n>"   fixed with "," thousands (default 2)      1234.5 -> "1,234.50"
//   "D<n>"   integers only, zero-padded to n digits    5 -> "05", -5 -> "-05"
//   custom   '#', '0' and ',' only, integer texts: "#,###" groups thousands and writes
//            nothing for zero; each '0' from the first one on forces a digit ("#,##0", "000")
// Letters are case-insensitive and n has at most two digits. Doubles are first cut to 15
// significant digits and then rounded half away from zero, as the managed runtime formats
// them: 2.5 "F0" -> "3", 1.005 "F2" -> "1.01", 0.125 "F2" -> "0.13". A result that rounds to
// zero drops the sign ("-0.001" "F2" -> "0.00"). NaN and infinities print "NaN",
// "Infinity" and "-Infinity" under every specifier but "D".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// nullopt when the specifier is unknown or does not apply to the value ("D" on a double).
std::optional<std::string> formatInteger(std::int64_t v, std::string_view specifier);
std::optional<std::string> formatDouble(double v, std::string_view specifier);

}  // namespace eng
