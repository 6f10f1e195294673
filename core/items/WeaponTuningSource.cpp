/*
 * Copies the weapon constants out of DataManager into a WeaponTuning value, so a caller holds a
 * snapshot that later changes to the constants do not touch.
 */
#include "core/items/WeaponTuningSource.h"

#include <algorithm>

#include "core/DataManager.h"

namespace core {

WeaponTuning WeaponTuningFrom(const DataManager& data) {
  WeaponTuning t;
  const auto& grades = data.WEAPON_DAMAGE_GRADE_FACTOR;
  // Bounded by both sizes: if the source held three grades, the fourth factor would keep its
  // default of 1.6.
  for (std::size_t i = 0; i < t.gradeFactor.size() && i < grades.size(); ++i)
    t.gradeFactor[i] = grades[i];
  t.minDamageSword = data.WEAPON_MIN_DAMAGE_SWORD;
  t.maxDamageSword = data.WEAPON_MAX_DAMAGE_SWORD;
  t.minDamageSpear = data.WEAPON_MIN_DAMAGE_SPEAR;
  t.maxDamageSpear = data.WEAPON_MAX_DAMAGE_SPEAR;
  t.minDamageClaw = data.WEAPON_MIN_DAMAGE_CLAW;
  t.maxDamageClaw = data.WEAPON_MAX_DAMAGE_CLAW;
  t.towerFactor = data.WEAPON_TOWER_FACTOR;
  t.destroySplitFactor = data.WEAPON_DESTROY_SPLIT_FACTOR;
  return t;
}

WeaponTuning CurrentWeaponTuning() {
  const DataManager* data = DataManager::instance();
  return data ? WeaponTuningFrom(*data) : WeaponTuning{};
}

}  // namespace core
