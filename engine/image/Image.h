#pragma once
// A decoded picture in memory: 8-bit RGBA bytes, rows top to bottom, no padding (what the PNG
// codec and the download cache pass around; the renderer's own picture is eng::Image).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  bool empty() const { return width <= 0 || height <= 0; }
  std::size_t byteSize() const { return rgba.size(); }
};

}  // namespace eng
