#pragma once
// Number helpers shared by all game code. Game formulas run in single precision and round
// halves to even, as the game was tuned that way. Texts never depend on the C locale.

#include <string>
#include <string_view>

namespace eng {

// Rounds to the nearest integer, halves to the even neighbour: 0.5 -> 0, 1.5 -> 2,
// -2.5 -> -2. Exact for every double; NaN and infinities come back unchanged.
double roundHalfEven(double v);

// Nearest int, halves to even. Saturates at the int range; NaN gives 0.
int roundToInt(float v);

// Rounds to one decimal, halves to even, the way the managed runtime's Math.Round(x, 1)
// does it: the float is widened to double, scaled by 10, rounded and scaled back. A half is
// judged on the widened binary value, not on the decimal text: 0.25f is exact and gives 0.2,
// while 0.35f is 0.3499999940... and gives 0.3 (0.45f, 0.4499999881..., gives 0.4).
// NaN, infinities and |v| >= 1e16 come back unchanged.
float roundTo1(float v);

// Shortest text that reads back to the same value: "1.5", "0.1", "3", "-2.25". Fixed
// notation for 1e-4 <= |v| < 1e15, otherwise "1.5E+20" / "1E-07". Negative zero prints
// "0"; NaN and infinities print "NaN", "Infinity", "-Infinity". The float overload gives
// the shortest text of the float itself (0.1f -> "0.1", not "0.10000000149011612");
// an integer argument needs a cast to pick one.
std::string formatFloat(double v);
std::string formatFloat(float v);
// The same layout cut to at most `significantDigits` (at least 1) significant digits,
// correctly rounded from the float's exact value, trailing zeros dropped; fixed notation for
// 1e-4 <= |v| < 10^significantDigits. Seven digits give the stored records' decimals:
// 4.5f -> "4.5", 0.0015f -> "0.0015", 12345678.0f -> "1.234568E+07", 0.00001f -> "1E-05".
std::string formatFloat(float v, int significantDigits);
std::string formatFloat(double v, int significantDigits) = delete;  // would narrow unseen

// Locale-independent readers: surrounding white space is ignored, anything else that is
// not part of the number (trailing junk, a leading '+', a ',' decimal mark) fails, as do
// out-of-range values. `out` is written only on success.
bool parseFloat(std::string_view text, float& out);
bool parseInt(std::string_view text, int& out);

}  // namespace eng
