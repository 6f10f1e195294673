/*
 * Turns an enchant level into the aura's colour band and emission rate.
 */
#include "ui/lobby/WeaponAura.h"

#include "engine/core/Math.h"

namespace ui {

WeaponAura WeaponAuraFor(int enchant) {
  WeaponAura aura;
  if (enchant < 10) return aura;
  aura.on = true;
  // Enchant 10 gives band 0, 129 gives 11, and 130 or more gives 12.
  aura.band = enchant < 130 ? static_cast<std::size_t>(enchant / 10 - 1) : 12;
  aura.emissionRate = 100 + 900 * eng::clamp01(static_cast<float>(enchant - 10) / 30);
  return aura;
}

}  // namespace ui
