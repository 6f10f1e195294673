#pragma once
// One stored preference value; the alternative held is the entry's kind.

#include "engine/prefs/PrefKind.h"

#include <cstdint>
#include <string>
#include <variant>

namespace eng {

// Alternatives in PrefKind order, so index() is the kind.
using PrefValue = std::variant<std::int32_t, bool, std::string>;

inline PrefKind valueKind(const PrefValue& value) {
  return static_cast<PrefKind>(value.index());
}

}  // namespace eng
