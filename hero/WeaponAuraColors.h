#pragma once
// The weapon aura colours by enchant band, the display's default table.

#include <array>

#include "engine/core/Color.h"

namespace hero {

// Thirteen colours by enchant band (10-19, 20-29, ..., 130 and up).
const std::array<eng::Color, 13>& DefaultAuraColors();
// The colour of a band; bands outside 0..12 take the nearest.
eng::Color DefaultWeaponAuraColor(int index);

}  // namespace hero
