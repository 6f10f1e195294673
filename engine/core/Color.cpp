/*
 * Converts colours between float channels, text and packed 32-bit values. Parsing returns nullopt
 * for text it does not recognise, and packing clamps each channel to 0..1 first.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/core/Math.h"

namespace eng {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Clamping comes first, as a value outside 0..255 would wrap in the cast; 0.5 becomes 128.
std::uint8_t toByte(float v) {
  return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f));
}

}  // namespace

std::optional<Color> Color::fromHex(std::string_view hex) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" is 255, 128, 0, 255.
  std::array<std::uint8_t, 4> bytes{0, 0, 0, 255};
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = hexDigit(hex[i]);
    const int lo = hexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// Names must match exactly, in lower case. Hex needs its '#' here, although fromHex also accepts
// it without.
std::optional<Color> Color::parse(std::string_view text) {
  static constexpr std::pair<std::string_view, Color> kNamed[] = {
      {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},   {"red", {1, 0, 0, 1}},
      {"green", {0, 1, 0, 1}},         {"blue", {0, 0, 1, 1}},    {"yellow", {1, 0.92f, 0.016f, 1}},
      {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"clear", {0, 0, 0, 0}},   {"orange", {1, 0.65f, 0, 1}},
  };
  for (const auto& [name, color] : kNamed)
    if (name == text) return color;
  if (!text.empty() && text.front() == '#') return fromHex(text);
  return std::nullopt;
}

// t is clamped, so the result never goes beyond a or b.
Color Color::lerp(const Color& a, const Color& b, float t) {
  t = clamp01(t);
  return {eng::lerp(a.r, b.r, t), eng::lerp(a.g, b.g, t), eng::lerp(a.b, b.b, t),
          eng::lerp(a.a, b.a, t)};
}

// Alpha is the top byte and blue the lowest: opaque red is 0xFFFF0000.
std::uint32_t Color::argb() const {
  return (std::uint32_t{toByte(a)} << 24) | (std::uint32_t{toByte(r)} << 16) |
         (std::uint32_t{toByte(g)} << 8) | std::uint32_t{toByte(b)};
}

// Each cast keeps only the low 8 bits of the shifted value, so no masks are needed.
Color Color::fromArgb(std::uint32_t v) {
  return fromBytes(static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                   static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 24));
}

}  // namespace eng
