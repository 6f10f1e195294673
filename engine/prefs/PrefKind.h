#pragma once
// The kind of a preference entry. The numbers are stored in the SQLite file: never renumber.

#include <string_view>

namespace eng {

enum class PrefKind { Int = 0, Bool = 1, String = 2 };

// "integer", "boolean" or "text", for log lines.
constexpr std::string_view prefKindName(PrefKind kind) {
  switch (kind) {
    case PrefKind::Int:
      return "integer";
    case PrefKind::Bool:
      return "boolean";
    case PrefKind::String:
      return "text";
  }
  return "unknown";
}

}  // namespace eng
