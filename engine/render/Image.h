#pragma once
// An RGBA picture in memory: pixels packed 0xAARRGGBB, straight alpha, row 0 at the top.
// Procedural art, text, screenshots and hit tests all pass through it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/Color.h"

namespace eng {

class Image {
 public:
  Image() = default;
  Image(int width, int height, std::uint32_t fill = 0);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  std::uint32_t* data() { return pixels_.data(); }
  const std::uint32_t* data() const { return pixels_.data(); }
  int pitchBytes() const { return width_ * 4; }

  std::uint32_t pixel(int x, int y) const { return pixels_[index(x, y)]; }
  void setPixel(int x, int y, std::uint32_t argb) { pixels_[index(x, y)] = argb; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Color color(int x, int y) const { return Color::fromArgb(pixel(x, y)); }
  // Source-over blending of `c` with coverage 0..1.
  void blend(int x, int y, const Color& c, float coverage);
  // Copies `src` with its top-left corner at (x, y), replacing pixels (no blending).
  void copyFrom(const Image& src, int x, int y);
  // Source-over copy of `src` at (x, y), each pixel multiplied by `tint`.
  void drawOver(const Image& src, int x, int y, const Color& tint = Color::white());

  // PNG files; save gives false (with a log line) on failure, load gives nullopt.
  bool savePng(const std::filesystem::path& path) const;
  static std::optional<Image> loadPng(const std::filesystem::path& path);

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace eng
