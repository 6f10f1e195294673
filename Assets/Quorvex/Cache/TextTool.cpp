/*
 * Keeps texts as files in the same folder as the cached pictures, told apart by their extension.
 * Saving and lookup check the name first, and loading goes through the lookup. Failures are logged
 * here and reach the caller as false or an empty string.
 */
#include "Cache/TextTool.h"

#include <system_error>

#include "Cache/CacheFolder.h"
#include "Utilities/Logger.h"

namespace Quorvex {
namespace fs = std::filesystem;

TextTool::TextTool() {
  CacheFolder::ensure();
}

fs::path TextTool::resolvePath(std::string_view fileName) const {
  fs::path p = CacheFolder::CACHE_PATH() / std::string(fileName);
  p += EX_PRIVACY_POLICY;
  return p;
}

bool TextTool::isCacheExist(std::string_view resourceId) const {
  std::error_code ec;
  return CacheFolder::isValidName(resourceId) && fs::is_regular_file(resolvePath(resourceId), ec);
}

bool TextTool::saveText(std::string_view resourceId, std::string_view text) const {
  std::string why = "not a valid cache name";
  if (CacheFolder::isValidName(resourceId) &&
      CacheFolder::writeFile(resolvePath(resourceId), text, &why))
    return true;
  Logger::error("Save cache text FAIL. " + why);
  return false;
}

// An empty cached file gives the same result as a missing one. Unlike a broken picture in
// ImageTool, a file that cannot be read is left in place.
std::string TextTool::loadTextFromCache(std::string_view resourceId) const {
  if (!isCacheExist(resourceId)) {
    Logger::error("There is no cached file.");
    return {};
  }
  std::string why;
  if (auto text = CacheFolder::readFile(resolvePath(resourceId), &why)) return std::move(*text);
  Logger::error("Cached file load FAIL : " + why);
  return {};
}

void TextTool::deleteAllCache() const {
  // Empties the shared folder, so cached pictures go as well.
  CacheFolder::deleteAll();
}

}  // namespace Quorvex
