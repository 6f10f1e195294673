#pragma once
// The tuning constants that making a weapon reads: base damage by kind, grade and tower
// factors, and the dismantling split. Defaults are the game's tuning; callers take the live
// values from the tuning constants at the moment they make a weapon.

#include <array>

#include "core/items/ItemKinds.h"

namespace core {

struct WeaponTuning {
  // Damage multiplier by grade NORMAL..HELL; EPIC and GOD weapons use the HELL factor.
  std::array<float, kCardGradeCount> gradeFactor{1.0f, 1.2f, 1.4f, 1.6f};
  float minDamageSword = 3, maxDamageSword = 4.5f;
  float minDamageSpear = 2, maxDamageSpear = 3;
  float minDamageClaw = 1.2f, maxDamageClaw = 1.8f;
  float towerFactor = 1.5f;      // damage growth per six item levels
  float destroySplitFactor = 3;  // souls returned = floor(souls invested / this)

  float minDamage(WEAPON_TYPE t) const;
  float maxDamage(WEAPON_TYPE t) const;
  // The factor of a grade, HELL's for EPIC and GOD.
  float gradeFactorOf(ITEM_GRADE g) const;
};

}  // namespace core
