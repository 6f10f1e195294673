/*
 * Keeps pictures as PNG files and turns them back into images. Callers derive a name from the
 * picture's URL with cacheNameOf() and use it for the lookup, the save and the load. Validity of
 * names is checked here, while size limits and the replacing of files are left to CacheFolder.
 */
#include "Cache/ImageTool.h"

#include <system_error>

#include "Cache/CacheFolder.h"
#include "Utilities/Logger.h"
#include "engine/crypto/Sha256.h"
#include "engine/image/Png.h"

namespace Quorvex {
namespace fs = std::filesystem;

ImageTool::ImageTool() {
  CacheFolder::ensure();
}

std::string ImageTool::cacheNameOf(std::string_view imageUrl) {
  // A SHA-256 in hex is 64 characters of 0-9 and a-f, so the result passes isValidName() whatever
  // the URL contains.
  return eng::crypto::sha256Hex(imageUrl);
}

fs::path ImageTool::resolvePath(std::string_view fileName) const {
  fs::path p = CacheFolder::CACHE_PATH() / std::string(fileName);
  // Appends to the name and replaces no extension: "a.b" becomes "a.b.png". The name itself is not
  // checked here.
  p += EX_PNG;
  return p;
}

bool ImageTool::isCacheExist(std::string_view resourceId) const {
  std::error_code ec;
  return CacheFolder::isValidName(resourceId) && fs::is_regular_file(resolvePath(resourceId), ec);
}

bool ImageTool::saveTexture(std::string_view resourceId, const eng::RgbaImage& texture) const {
  // The starting text covers the case where the name is refused; an encoding or write failure
  // replaces it.
  std::string why = "not a valid cache name";
  if (CacheFolder::isValidName(resourceId)) {
    if (const auto png = eng::png::encode(texture)) {
      if (CacheFolder::writeFile(resolvePath(resourceId), *png, &why)) return true;
    } else {
      why = "cannot encode the picture";
    }
  }
  Logger::error("Save cache image FAIL. " + why);
  return false;
}

bool ImageTool::savePng(std::string_view resourceId, std::string_view png) const {
  std::string why = "not a valid cache name";
  if (CacheFolder::isValidName(resourceId) &&
      CacheFolder::writeFile(resolvePath(resourceId), png, &why))
    return true;
  Logger::error("Save cache image FAIL. " + why);
  return false;
}

std::optional<eng::RgbaImage> ImageTool::loadTextureFromCache(std::string_view resourceId) const {
  if (!isCacheExist(resourceId)) {
    Logger::error("There is no cached file.");
    return std::nullopt;
  }
  const fs::path path = resolvePath(resourceId);
  std::string why;
  std::optional<eng::RgbaImage> image;
  // Reading and decoding share one reason string, so the log below names whichever step failed.
  if (const auto bytes = CacheFolder::readFile(path, &why)) image = eng::png::decode(*bytes, &why);
  if (!image) {
    Logger::error("Cached file load FAIL : " + why);
    std::error_code ec;
    fs::remove(path, ec);  // a broken file would fail again on every start
  }
  return image;
}

void ImageTool::deleteAllCache() const {
  // Empties the folder shared with TextTool, so cached texts go as well.
  CacheFolder::deleteAll();
}

}  // namespace Quorvex
