#pragma once
// Numbers read from game data files, checked: nothing for a value of another kind or out of
// range, so a loader can name the field that is wrong.

#include <optional>

#include "engine/core/Json.h"

namespace core {

// A whole number that fits an int.
std::optional<int> wholeNumberOf(const eng::Json& value);
// Any number.
std::optional<double> numberOf(const eng::Json& value);

}  // namespace core
