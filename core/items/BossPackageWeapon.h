#pragma once
// The epic weapon of boss package n: the tier-n epic template at item level 6n + 6.

#include "core/Draws.h"
#include "core/items/Weapon.h"
#include "core/items/WeaponData.h"
#include "core/items/WeaponTuning.h"

namespace core {

inline constexpr int kBossPackageCount = 5;

constexpr int BossPackageWeaponLevel(int n) {
  return 6 * n + 6;
}

Weapon MakeBossPackageWeapon(int n, const WeaponData& epicTemplate, const WeaponTuning& tuning,
                             Draws& draws);

}  // namespace core
