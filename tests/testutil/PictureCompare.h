#pragma once
// Comparing a picture with a stored reference.

#include <cstddef>
#include <cstdint>

#include "engine/render/Image.h"

namespace testutil {

// Share of pixels whose channels differ by more than `tolerance` (0..255); 1 when the sizes
// differ.
inline double differingShare(const eng::Image& a, const eng::Image& b, int tolerance) {
  if (a.width() != b.width() || a.height() != b.height()) return 1;
  std::size_t bad = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const std::uint32_t p = a.pixel(x, y), q = b.pixel(x, y);
      for (int s = 0; s < 32; s += 8) {
        const int d = static_cast<int>((p >> s) & 0xFF) - static_cast<int>((q >> s) & 0xFF);
        if (d > tolerance || d < -tolerance) {
          ++bad;
          break;
        }
      }
    }
  return static_cast<double>(bad) / (static_cast<double>(a.width()) * a.height());
}

}  // namespace testutil
