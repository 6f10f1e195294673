#pragma once
// The text cache (the privacy-policy text): ".text" files in the cache folder.

#include <filesystem>
#include <string>
#include <string_view>

namespace Quorvex {

class TextTool {
 public:
  static constexpr std::string_view EX_PRIVACY_POLICY = ".text";

  // Creates the cache folder when it does not exist.
  TextTool();

  bool isCacheExist(std::string_view resourceId) const;
  // CACHE_PATH + "/" + fileName + ".text"
  std::filesystem::path resolvePath(std::string_view fileName) const;
  // False (logged "Save cache text FAIL.") on failure.
  bool saveText(std::string_view resourceId, std::string_view text) const;
  // Empty when there is nothing usable.
  std::string loadTextFromCache(std::string_view resourceId) const;
  void deleteAllCache() const;
};

}  // namespace Quorvex
