#pragma once
// A fuzzer's bytes as text, and a small cursor that takes pieces of them.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Splits the input at the first '\n': the first part and the rest.
inline std::pair<std::string_view, std::string_view> firstLine(std::string_view all) {
  const auto at = all.find('\n');
  if (at == std::string_view::npos) return {all, {}};
  return {all.substr(0, at), all.substr(at + 1)};
}

}  // namespace fuzz
