/*
 * Picks the tuning constants for a weapon kind or grade. A kind other than SPEAR or CLAW gets the
 * sword's values, and a grade outside the card grades is clamped to the nearest end of
 * gradeFactor.
 */
#include "core/items/WeaponTuning.h"

#include <algorithm>

namespace core {

float WeaponTuning::minDamage(WEAPON_TYPE t) const {
  switch (t) {
    case WEAPON_TYPE::SPEAR:
      return minDamageSpear;
    case WEAPON_TYPE::CLAW:
      return minDamageClaw;
    default:
      return minDamageSword;
  }
}

float WeaponTuning::maxDamage(WEAPON_TYPE t) const {
  switch (t) {
    case WEAPON_TYPE::SPEAR:
      return maxDamageSpear;
    case WEAPON_TYPE::CLAW:
      return maxDamageClaw;
    default:
      return maxDamageSword;
  }
}

float WeaponTuning::gradeFactorOf(ITEM_GRADE g) const {
  const int i = std::clamp(toInt(g), 0, kCardGradeCount - 1);
  return gradeFactor[static_cast<std::size_t>(i)];
}

}  // namespace core
