// PNG reading and writing through SDL_image.
#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/Image.h"

namespace eng {

bool Image::savePng(const std::filesystem::path& path) const {
  if (empty()) {
    log::error("cannot write an empty picture to {}", path.string());
    return false;
  }
  // The surface borrows this picture's pixels without copying, so freeing it later leaves them
  // intact. SDL takes a mutable pointer, hence the cast; saving only reads.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(data()), width_, height_, 32,
                                         pitchBytes(), SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    log::error("cannot wrap the picture for {}: {}", path.string(), SDL_GetError());
    return false;
  }
  std::error_code ec;
  // A failure to create the folder is not reported here; it surfaces as the failed save below.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  const bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
  if (!ok) log::error("cannot write {}: {}", path.string(), IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

std::optional<Image> Image::loadPng(const std::filesystem::path& path) {
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  if (!loaded) return std::nullopt;
  // Whatever the file's format, this gives 32-bit pixels packed like ours, so the loop can copy
  // whole words.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!s) return std::nullopt;
  Image img(s->w, s->h);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // Rows are stepped by pitch in bytes, since SDL may pad a row beyond width × 4.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x)
      img.setPixel(x, y, row[x]);
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return img;
}

}  // namespace eng
