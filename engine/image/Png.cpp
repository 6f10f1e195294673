/*
 * Converts between PNG bytes and RgbaImage through libpng's simplified API. Both directions zero a
 * png_image, stamp its version, ask for 8-bit RGBA and refuse sides above kMaxSide. A libpng error
 * comes back as an empty optional.
 */
#include "engine/image/Png.h"

#include <png.h>

#include <cstring>

namespace eng::png {

std::optional<RgbaImage> decode(std::string_view bytes, std::string* why) {
  auto fail = [&](std::string reason) -> std::optional<RgbaImage> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (bytes.empty()) return fail("not a PNG image: no data");
  if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size()))
    return fail(std::string("not a PNG image: ") + img.message);
  // Only the header has been read so far, so this bounds the allocation below: 4096 x 4096 pixels
  // take 67,108,864 bytes.
  if (img.width == 0 || img.height == 0 || img.width > static_cast<png_uint_32>(kMaxSide) ||
      img.height > static_cast<png_uint_32>(kMaxSide)) {
    // The early return never reaches the finish call that would release the read state.
    png_image_free(&img);
    return fail("PNG size " + std::to_string(img.width) + " x " + std::to_string(img.height) +
                " is out of range");
  }
  img.format = PNG_FORMAT_RGBA;
  RgbaImage out;
  out.width = static_cast<int>(img.width);
  out.height = static_cast<int>(img.height);
  out.rgba.resize(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
    const std::string message = img.message;
    png_image_free(&img);
    return fail("broken PNG image: " + message);
  }
  return out;
}

std::optional<std::string> encode(const RgbaImage& image) {
  // The buffer must match the size exactly, because libpng reads as many rows as the header fields
  // claim.
  if (image.empty() || image.width > kMaxSide || image.height > kMaxSide ||
      image.rgba.size() !=
          static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4u)
    return std::nullopt;
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(image.width);
  img.height = static_cast<png_uint_32>(image.height);
  img.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // This libpng macro takes img and size by name, hence no &. It encodes once just to measure; the
  // second call stores the bytes.
  if (!png_image_write_get_memory_size(img, size, 0, image.rgba.data(), 0, nullptr))
    return std::nullopt;
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&img, out.data(), &size, 0, image.rgba.data(), 0, nullptr))
    return std::nullopt;
  out.resize(size);
  return out;
}

}  // namespace eng::png
