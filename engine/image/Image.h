#pragma once
// A picture in memory: 8-bit RGBA pixels, rows top to bottom, no padding.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  bool empty() const { return width <= 0 || height <= 0; }
  std::size_t byteSize() const { return rgba.size(); }
};

}  // namespace eng
