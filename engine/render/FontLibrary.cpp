/*
 * Turns font names into open SDL_ttf fonts, and text into measurements or pictures. A request
 * resolves its name to a file, finds that file in the search directories, and opens it at the
 * wanted size or reuses the one already open. When any of this fails the font is null, and the
 * public methods answer with zero sizes or empty images instead of stopping. The caches fill
 * during const calls and live as long as the library.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/AppIdentity.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/util/JsonRead.h"

namespace eng {
namespace fs = std::filesystem;

struct FontLibrary::Impl {
  bool ttfReady = false;
  std::string defaultName = "NanumGothic";
  std::map<std::string, std::string, std::less<>> files;  // font name -> file name
  std::vector<fs::path> dirs;
  // Also holds null for a font that failed to open, so the failure is logged once and not retried.
  mutable std::map<std::pair<std::string, int>, TTF_Font*> open;  // (path, size)
  // Font names and file names share this set; the "file:" prefix on the latter keeps them apart.
  mutable std::set<std::string, std::less<>> reported;

  // Fonts must be closed before TTF_Quit shuts the library down, and the null entries are skipped.
  ~Impl() {
    for (auto& [k, f] : open)
      if (f) TTF_CloseFont(f);
    if (ttfReady) TTF_Quit();
  }

  // An absolute path to an existing file is taken as it is; otherwise the first directory in list
  // order that has the file wins. The result is empty when none does. Passing the error code keeps
  // an unreadable directory from throwing.
  std::string locate(std::string_view file) const {
    std::error_code ec;
    if (fs::path(file).is_absolute() && fs::is_regular_file(file, ec)) return std::string(file);
    for (const auto& d : dirs)
      if (fs::is_regular_file(d / file, ec)) return (d / file).string();
    return {};
  }

  std::string pathFor(std::string_view name) const {
    auto it = files.find(name);
    if (it == files.end()) {
      // The insert succeeds only the first time a name is seen, which limits the warning to one
      // per name.
      if (reported.insert(std::string(name)).second && name != defaultName)
        log::warning("font \"{}\" is not defined; using \"{}\"", name, defaultName);
      it = files.find(defaultName);
      if (it == files.end()) return {};
    }
    std::string path = locate(it->second);
    if (path.empty() && reported.insert("file:" + it->second).second) {
      std::string where;
      for (const auto& d : dirs)
        where += " " + d.string();
      log::error("font file \"{}\" for \"{}\" not found (looked in{}); install fonts-nanum",
                 it->second, name, where);
    }
    return path;
  }

  TTF_Font* font(std::string_view name, int size) const {
    if (!ttfReady) return nullptr;
    // Sizes outside the range share the entry at its edge: 0 opens as 1, and 600 as 512.
    size = std::clamp(size, 1, 512);
    const std::string path = pathFor(name);
    if (path.empty()) return nullptr;
    // Keyed by path, not by name, so names that lead to the same file, including unknown ones that
    // fell back to the default, share one open font.
    auto key = std::make_pair(path, size);
    auto it = open.find(key);
    if (it != open.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (!f) log::error("cannot open font {}: {}", path, TTF_GetError());
    open.emplace(std::move(key), f);
    return f;
  }
};

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {
  impl_->ttfReady = TTF_Init() == 0;
  if (!impl_->ttfReady) log::error("text rendering unavailable: {}", TTF_GetError());
  // The order of additions is the search order: the environment's directory first, then the
  // configured ones, then the system's.
  if (const std::string& var = appIdentity().fontDirVariable; !var.empty())
    if (const char* env = std::getenv(var.c_str()); env && *env) impl_->dirs.emplace_back(env);
  // Optional, but a file that is there and wrong stops the start (json::DataError).
  if (resources::find("art/fonts")) {
    const Json cfg = json::loadRequired("art/fonts");
    const json::Reader r("art/fonts", &cfg);
    impl_->defaultName = r.text(cfg, "default", impl_->defaultName);
    for (const auto& item : r.object(cfg, "fonts").items())
      impl_->files[item.key()] = r.text(item.value());
    for (const auto& dir : r.array(cfg, "dirs"))
      impl_->dirs.emplace_back(r.text(dir));
  }
  // Runs after the configuration is read, since that may change the default name. It guarantees
  // the default an entry in the file map, which pathFor falls back on.
  if (impl_->files.find(impl_->defaultName) == impl_->files.end())
    impl_->files[impl_->defaultName] = "NanumGothic.ttf";
  impl_->dirs.emplace_back("/usr/share/fonts/truetype/nanum");
}

FontLibrary::~FontLibrary() = default;

// Really opens the default font at size 16, so true means that the library started and the file
// was found and could be read; the font then stays cached.
bool FontLibrary::available() const {
  return impl_->font(impl_->defaultName, 16) != nullptr;
}

const std::string& FontLibrary::defaultFont() const {
  return impl_->defaultName;
}

std::string FontLibrary::fileFor(std::string_view fontName) const {
  return impl_->pathFor(fontName);
}

TextMetrics FontLibrary::metrics(std::string_view fontName, int pixelSize) const {
  TTF_Font* f = impl_->font(fontName, pixelSize);
  TextMetrics m;
  m.lineHeight = f ? TTF_FontLineSkip(f) : 0;
  // Captures the raw font pointer, so the returned metrics must not be used after this library is
  // destroyed. Without a font every width is 0.
  m.width = [f](std::string_view text) {
    if (!f || text.empty()) return 0;
    int w = 0, h = 0;
    // The copy adds the terminating null that SDL_ttf needs and a string_view may lack.
    TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h);
    return w;
  };
  return m;
}

int FontLibrary::lineHeight(std::string_view fontName, int pixelSize) const {
  TTF_Font* f = impl_->font(fontName, pixelSize);
  return f ? TTF_FontLineSkip(f) : 0;
}

Image FontLibrary::renderRun(std::string_view fontName, int pixelSize, std::string_view text,
                             const Color& color) const {
  TTF_Font* f = impl_->font(fontName, pixelSize);
  if (!f || text.empty()) return {};
  const std::uint32_t argb = color.argb();
  // The packed colour has alpha in the top byte, then red, green and blue: 0xFF3C8DFF gives red
  // 0x3C, green 0x8D, blue 0xFF and alpha 0xFF.
  const SDL_Color c{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                    static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24)};
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, std::string(text).c_str(), c);
  if (!rendered) return {};
  // Brings the pixels to one 32-bit ARGB word each, the form in which the rows are copied below.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!s) return {};
  Image img(s->w, s->h);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // Rows of the surface are pitch bytes apart, which can be more than four times the width,
    // while the image's rows follow each other directly. Hence the copy goes row by row.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
    std::copy(row, row + s->w, img.data() + static_cast<std::ptrdiff_t>(y) * s->w);
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return img;
}

Image FontLibrary::renderBlock(const TextBlock& block, std::string_view fontName,
                               int pixelSize) const {
  if (block.width <= 0 || block.height <= 0) return {};
  Image out(block.width, block.height);
  for (const auto& line : block.lines)
    for (const auto& run : line.runs) {
      const Image piece = renderRun(fontName, pixelSize, run.text, run.color);
      // Runs are laid down in order, so where two overlap the later one lies on top.
      out.drawOver(piece, run.x, line.y);
    }
  return out;
}

}  // namespace eng
