#pragma once
// The folder of downloaded images and texts ("cache" in the persistent data folder) and the
// safe file operations on it: names are checked, writes go to a temporary file that is
// renamed into place, and reads and writes are capped in size.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Quorvex {

class CacheFolder {
 public:
  // The largest file kept in or read from the cache.
  static constexpr std::size_t kMaxFileBytes = 4u << 20;

  // SdkSettings' data folder + "/cache".
  static std::filesystem::path CACHE_PATH();

  // A cache file name: 1 to 128 of A-Z a-z 0-9 . _ -, not starting with a dot.
  static bool isValidName(std::string_view name);
  // Creates the folder when it is missing; false (logged) when it cannot.
  static bool ensure();

  // Writes through a temporary file in the same folder and a rename; false on any failure.
  static bool writeFile(const std::filesystem::path& path, std::string_view bytes,
                        std::string* why = nullptr);
  // The whole file; nothing when it is missing, unreadable or larger than the cap.
  static std::optional<std::string> readFile(const std::filesystem::path& path,
                                             std::string* why = nullptr);
  // Removes the folder with its contents.
  static void deleteAll();
};

}  // namespace Quorvex
