/*
 * Hands MakeTopWeapon just the type of the epic template, with the level computed from n: package
 * 2 gives level 18.
 */
#include "core/items/BossPackageWeapon.h"

#include "core/items/WeaponForge.h"

namespace core {

Weapon MakeBossPackageWeapon(int n, const WeaponData& epicTemplate, const WeaponTuning& tuning,
                             Draws& draws) {
  return MakeTopWeapon(epicTemplate.type, ITEM_GRADE::EPIC, BossPackageWeaponLevel(n), tuning,
                       CriticalBases{}, draws);
}

}  // namespace core
