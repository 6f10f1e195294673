/*
 * Decides whether a text has an allowed length and allowed characters, mostly through allOf, which
 * takes the bounds and a test for one character. Nothing is decoded or corrected. Only fileInside
 * touches the file system, and it runs isFileName first, so a name with a separator is refused
 * before a path is built.
 */
#include "app/backend/RequestChecks.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace backend {
namespace fs = std::filesystem;
namespace {

// all_of is true for an empty text, so it is minLen that refuses one.
bool allOf(std::string_view s, std::size_t minLen, std::size_t maxLen, bool (*ok)(char)) {
  return s.size() >= minLen && s.size() <= maxLen && std::all_of(s.begin(), s.end(), ok);
}
bool alnum(char c) {
  // The cast matters: isalnum is undefined for the negative values a plain char can have.
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

bool isGameId(std::string_view s) {
  // Nine digits give at most 999999999, which fits a 32-bit int.
  return allOf(s, 1, 9, [](char c) { return c >= '0' && c <= '9'; });
}

bool isUuid(std::string_view s) {
  return allOf(s, 1, 64, [](char c) { return alnum(c) || c == '-'; });
}

bool isRegion(std::string_view s) {
  return allOf(s, 2, 2, [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool isAdvertisingId(std::string_view s) {
  if (s.size() != 36) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  }
  return true;
}

bool isPromotionLetter(std::string_view s) {
  return s.empty() || s == "i" || s == "s" || s == "v" || s == "p" || s == "b";
}

bool isProductCode(std::string_view s) {
  return allOf(s, 1, 100, [](char c) { return alnum(c) || c == '.' || c == '_' || c == '-'; });
}

bool isFileName(std::string_view s) {
  return !s.empty() && s.front() != '.' &&
         allOf(s, 1, 128, [](char c) { return alnum(c) || c == '.' || c == '_' || c == '-'; });
}

std::optional<fs::path> fileInside(const fs::path& dir, std::string_view name) {
  if (!isFileName(name)) return std::nullopt;
  std::error_code ec;
  const fs::path root = fs::canonical(dir, ec);
  if (ec) return std::nullopt;
  const fs::path file = fs::canonical(root / std::string(name), ec);
  // Both paths are canonical, so a link leading elsewhere shows a different parent and is refused.
  if (ec || file.parent_path() != root || !fs::is_regular_file(file, ec)) return std::nullopt;
  return file;
}

}  // namespace backend
