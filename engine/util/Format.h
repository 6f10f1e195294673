#pragma once
// Composite-style text formatting, as the game's texts and language tables are written:
// "{0}", "{1:F1}", "{0:D2}", "{0:#,###}", "{0,5}", with "{{" and "}}" for literal braces.
// See NumberFormat.h for the specifiers. A specifier after a text argument is ignored.
// A placeholder that cannot be filled (index out of range, unknown specifier, "D" on a
// fractional number, broken syntax) and a lone "}" stay in the result as written, and the
// first such fault of each pattern is logged as a warning. Nothing here throws.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

using FormatArg = std::variant<std::int64_t, double, std::string>;

// Conversions the variadic `format` applies. A float becomes the double nearest to its own
// shortest decimal text, so "{0}" of 0.1f prints "0.1" and "{0:F2}" of 2.675f (2.67499995...)
// prints "2.68", as the runtime did from the float's 7-digit text. Bools print
// "True"/"False", a char prints itself, unsigned 64-bit values above the int64 range
// saturate. Use toFormatArg for floats given to formatText directly.
FormatArg toFormatArg(float v);
inline FormatArg toFormatArg(double v) {
  return v;
}
inline FormatArg toFormatArg(bool v) {
  return std::string(v ? "True" : "False");
}
inline FormatArg toFormatArg(char v) {
  return std::string(1, v);
}
inline FormatArg toFormatArg(const char* v) {
  return std::string(v ? v : "");
}
inline FormatArg toFormatArg(std::string_view v) {
  return std::string(v);
}
inline FormatArg toFormatArg(std::string v) {
  return v;
}
inline FormatArg toFormatArg(const FormatArg& v) {
  return v;
}
// Integer types that print as numbers; bool and char print as texts (above).
template <typename T>
concept FormatInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>;

template <FormatInteger T>
FormatArg toFormatArg(T v) {
  if constexpr (std::unsigned_integral<T> && sizeof(T) >= sizeof(std::int64_t)) {
    // Sizes and counts beyond the signed range saturate rather than turn negative.
    constexpr auto kMax = static_cast<T>(std::numeric_limits<std::int64_t>::max());
    if (v > kMax) return std::numeric_limits<std::int64_t>::max();
  }
  return static_cast<std::int64_t>(v);
}

std::string formatText(std::string_view pattern, std::initializer_list<FormatArg> args);

// format("{0}/{1:#,###}", hp, maxHp): converts each argument with toFormatArg.
template <typename... Args>
std::string format(std::string_view pattern, const Args&... args) {
  return formatText(pattern, {toFormatArg(args)...});
}

}  // namespace eng
