#pragma once
// Colours with straight (not premultiplied) alpha, each channel 0..1: the one colour type of
// sprites, texts, animations and tweens, and the interpolation the animation tracks use.

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float ar, float ag, float ab, float aa = 1) : r(ar), g(ag), b(ab), a(aa) {}
  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color fromBytes(std::uint8_t r8, std::uint8_t g8, std::uint8_t b8,
                                   std::uint8_t a8 = 255) {
    return {r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f};
  }
  // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); nullopt when malformed.
  static std::optional<Color> fromHex(std::string_view hex);
  // A named colour ("white", "black", "red", "green", "blue", "yellow", "cyan", "magenta",
  // "grey"/"gray", "clear", "orange"), or a hex colour.
  static std::optional<Color> parse(std::string_view text);
  static Color lerp(const Color& a, const Color& b, float t);

  // Packed 0xAARRGGBB.
  std::uint32_t argb() const;
  static Color fromArgb(std::uint32_t argb);
};

// Unclamped like the other lerps (Color::lerp clamps t).
inline Color lerp(Color x, Color y, float t) {
  return {lerp(x.r, y.r, t), lerp(x.g, y.g, t), lerp(x.b, y.b, t), lerp(x.a, y.a, t)};
}

}  // namespace eng
