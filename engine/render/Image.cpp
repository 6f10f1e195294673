/*
 * Combines pictures pixel by pixel, either replacing or blending source-over, and drops whatever
 * falls outside the target.
 */
#include "engine/render/Image.h"

#include <algorithm>

#include "engine/core/Math.h"

namespace eng {

// The buffer is sized from the clamped members, which the header must therefore declare before
// pixels_.
Image::Image(int width, int height, std::uint32_t fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

void Image::blend(int x, int y, const Color& c, float coverage) {
  if (!contains(x, y)) return;
  const float sa = clamp01(c.a * coverage);
  if (sa <= 0) return;
  const Color d = color(x, y);
  const float oa = sa + d.a * (1 - sa);
  if (oa <= 0) return;
  // Straight alpha needs weighting by alpha, then division by the result's: half-covered white
  // over opaque black gives oa 1 and 0.5 per channel.
  const auto mix = [&](float s, float dv) { return (s * sa + dv * d.a * (1 - sa)) / oa; };
  setPixel(x, y, Color{mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), oa}.argb());
}

void Image::copyFrom(const Image& src, int x, int y) {
  for (int sy = 0; sy < src.height(); ++sy)
    for (int sx = 0; sx < src.width(); ++sx)
      if (contains(x + sx, y + sy)) setPixel(x + sx, y + sy, src.pixel(sx, sy));
}

void Image::drawOver(const Image& src, int x, int y, const Color& tint) {
  for (int sy = 0; sy < src.height(); ++sy)
    for (int sx = 0; sx < src.width(); ++sx) {
      // The tinted alpha travels as coverage with the colour made opaque; leaving it in both would
      // count it twice.
      const Color s = src.color(sx, sy) * tint;
      if (s.a > 0) blend(x + sx, y + sy, s.withAlpha(1), s.a);
    }
}

}  // namespace eng
