#pragma once
// SHA-256 digests, for naming files after arbitrary texts.

#include <string>
#include <string_view>

namespace eng::crypto {

// 64 lower-case hex digits.
std::string sha256Hex(std::string_view data);

}  // namespace eng::crypto
