/*
 * Splits the text at the first x or X and reads a decimal number on each side; width and height
 * are written only on success.
 */
#include "engine/platform/WindowOptions.h"

#include <charconv>

namespace eng::platform {

bool parseWindowSize(std::string_view text, int& width, int& height) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  const auto a = std::from_chars(text.data(), text.data() + x, w);
  const auto b = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
  // Each number must use up its whole side: "720x1280px" fails because px is left over.
  if (a.ec != std::errc{} || a.ptr != text.data() + x) return false;
  if (b.ec != std::errc{} || b.ptr != text.data() + text.size()) return false;
  if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
  width = w;
  height = h;
  return true;
}

}  // namespace eng::platform
