#pragma once
// The outcome of a hit.

namespace hero {

enum class HIT { MISS, NORMAL, CRITICAL };

}  // namespace hero
