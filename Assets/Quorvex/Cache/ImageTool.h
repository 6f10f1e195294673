#pragma once
// The image cache: downloaded pictures as PNG files in the cache folder, each named after a
// hash of its full URL (so two pictures whose URLs end alike never share a file).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/image/Image.h"

namespace Quorvex {

class ImageTool {
 public:
  static constexpr std::string_view EX_PNG = ".png";

  // Creates the cache folder when it does not exist.
  ImageTool();

  // The cache name of an image URL: the SHA-256 of the whole URL in hex.
  static std::string cacheNameOf(std::string_view imageUrl);

  bool isCacheExist(std::string_view resourceId) const;
  // CACHE_PATH + "/" + fileName + ".png"
  std::filesystem::path resolvePath(std::string_view fileName) const;
  // Encodes as PNG and writes it in place; false (logged "Save cache image FAIL.") on failure.
  bool saveTexture(std::string_view resourceId, const eng::RgbaImage& texture) const;
  // Writes a PNG file that is already encoded (a download that decoded); no re-encoding.
  bool savePng(std::string_view resourceId, std::string_view png) const;
  // The decoded picture; a file that does not decode (or is too large) is deleted.
  std::optional<eng::RgbaImage> loadTextureFromCache(std::string_view resourceId) const;
  void deleteAllCache() const;
};

}  // namespace Quorvex
