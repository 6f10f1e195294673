/*
 * Gives the image and text caches one folder and one way to read and write files in it. Writers go
 * through writeFile(), which creates the folder when needed and swaps the finished file in, so a
 * reader finds either the old file or the complete new one. Failures come back as false or an
 * empty optional, with the reason in the caller's string when one is passed. File names are not
 * checked by the read and write functions, so callers run isValidName() first.
 */
#include "Cache/CacheFolder.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "Settings/SdkSettings.h"
#include "Utilities/Logger.h"
#include "engine/core/Paths.h"

namespace Quorvex {
namespace fs = std::filesystem;

fs::path CacheFolder::CACHE_PATH() {
  const fs::path& data = SdkSettings::instance().dataFolder;
  return (data.empty() ? eng::paths::defaultUserDataDir() : data) / "cache";
}

// With no slash allowed and no leading dot, a valid name is one plain path component; "." and ".."
// are refused.
bool CacheFolder::isValidName(std::string_view name) {
  return !name.empty() && name.size() <= 128 && name.front() != '.' &&
         std::all_of(name.begin(), name.end(), [](char c) {
           return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '_' || c == '-';
         });
}

bool CacheFolder::ensure() {
  std::error_code ec;
  const fs::path dir = CACHE_PATH();
  if (fs::is_directory(dir, ec)) return true;
  fs::create_directories(dir, ec);
  if (ec) {
    Logger::error("Cache folder cannot be created: " + ec.message());
    return false;
  }
  return true;
}

bool CacheFolder::writeFile(const fs::path& path, std::string_view bytes, std::string* why) {
  auto fail = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  if (bytes.size() > kMaxFileBytes) return fail("larger than the cache's file limit");
  if (!ensure()) return fail("no cache folder");
  // The temporary file sits beside its target, which keeps the rename within one file system.
  fs::path temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a late write error, such as a full disk, is still
    // seen by the test below.
    out.close();
    if (!out) {
      std::error_code ec;
      fs::remove(temp, ec);
      return fail("cannot write " + temp.filename().string());
    }
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp, ec);
    return fail("cannot rename into place: " + ec.message());
  }
  return true;
}

std::optional<std::string> CacheFolder::readFile(const fs::path& path, std::string* why) {
  auto fail = [&](std::string reason) -> std::optional<std::string> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return fail("no such file");
  const auto size = fs::file_size(path, ec);
  if (ec) return fail("cannot read the size: " + ec.message());
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (size > kMaxFileBytes) return fail("larger than the cache's file limit");
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!in || in.gcount() != static_cast<std::streamsize>(bytes.size()))
    return fail("cannot read the file");
  return bytes;
}

void CacheFolder::deleteAll() {
  std::error_code ec;
  // A folder that does not exist is no error for remove_all, so clearing an empty cache logs
  // nothing.
  fs::remove_all(CACHE_PATH(), ec);
  if (ec) Logger::error("Cache folder cannot be deleted: " + ec.message());
}

}  // namespace Quorvex
