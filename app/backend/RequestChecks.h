#pragma once
// Validation of everything a request brings in, and the confinement of served files to the
// data folder.

#include <filesystem>
#include <optional>
#include <string_view>

namespace backend {

bool isGameId(std::string_view s);           // 1 to 9 decimal digits
bool isUuid(std::string_view s);             // 1 to 64 of A-Z a-z 0-9 -
bool isRegion(std::string_view s);           // two upper-case letters, or "ZZ"
bool isAdvertisingId(std::string_view s);    // 8-4-4-4-12 hex digits
bool isPromotionLetter(std::string_view s);  // i s v p b (and "" for an unknown kind)
bool isProductCode(std::string_view s);      // 1 to 100 of A-Z a-z 0-9 . _ -
bool isFileName(std::string_view s);         // 1 to 128 of A-Z a-z 0-9 . _ -, no leading dot

// The regular file `name` directly inside `dir` (symbolic links resolved and checked to stay
// inside), or nothing.
std::optional<std::filesystem::path> fileInside(const std::filesystem::path& dir,
                                                std::string_view name);

}  // namespace backend
