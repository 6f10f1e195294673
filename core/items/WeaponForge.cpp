/*
 * Rolls weapon stats: the kind's base damage pair is scaled by level, grade factor and a power of
 * the tower factor, then damage and critical are drawn. MakeWeapon, MakeTopWeapon and
 * LevelUpWeapon differ in the level, exponent and grade index they hand to rollStats. Swapping its
 * two draws would change what a given random sequence produces.
 */
#include "core/items/WeaponForge.h"

#include <algorithm>
#include <cmath>

#include "engine/util/Numbers.h"

namespace core {
namespace {

float towerPower(float factor, int exponent) {
  return static_cast<float>(std::pow(static_cast<double>(factor), exponent));
}

// Clamped because the critical bases have only kCardGradeCount entries; a grade beyond them uses
// the last.
std::size_t cardGradeIndex(ITEM_GRADE g) {
  return static_cast<std::size_t>(std::clamp(toInt(g), 0, kCardGradeCount - 1));
}

// Damage and critical at level `level` with grade factor gf, tower exponent te and the critical
// bases of grade index gi.
void rollStats(Weapon& w, int level, float gf, int te, std::size_t gi, const WeaponTuning& tuning,
               const CriticalBases& crit, Draws& draws) {
  const float lv = static_cast<float>(level);
  // With the default tuning, a NORMAL sword at level 7 has exponent 1: the minimum is 3 x 7 x 1 x
  // 1.5 = 31.5 and the maximum 4.5 x 7 x 1 x 1.5 = 47.25 before rounding.
  const float tf = towerPower(tuning.towerFactor, te);
  w.minDamage = eng::roundTo1(tuning.minDamage(w.weapon_type) * lv * gf * tf);
  w.maxDamage = eng::roundTo1(tuning.maxDamage(w.weapon_type) * lv * gf * tf);
  // Drawn between the bounds already rounded, which are the ones the weapon stores.
  w.damage = eng::roundTo1(draws.range(w.minDamage, w.maxDamage));
  w.minCritical = crit.min[gi] + lv * 0.0015f;
  w.maxCritical = lv * 0.003f + crit.max[gi];
  w.critical = draws.range(w.minCritical, w.maxCritical);
}

}  // namespace

Weapon MakeWeapon(WEAPON_TYPE type, ITEM_GRADE grade, int itemLevel, const WeaponTuning& tuning,
                  const CriticalBases& crit, Draws& draws) {
  Weapon w;
  w.grade = grade;
  w.weapon_type = type;
  w.itemLevel = itemLevel;
  w.name = Weapon::NameKey(type, grade, w.tier());
  rollStats(w, itemLevel, tuning.gradeFactorOf(grade), w.tier(), cardGradeIndex(grade), tuning,
            crit, draws);
  return w;
}

Weapon MakeTopWeapon(WEAPON_TYPE type, ITEM_GRADE grade, int itemLevel, const WeaponTuning& tuning,
                     const CriticalBases& crit, Draws& draws) {
  Weapon w;
  w.grade = grade;
  w.weapon_type = type;
  w.itemLevel = itemLevel;
  w.name = Weapon::NameKey(type, grade, w.tier());
  // At item level 5 the effective level is 7, so the stats use tower exponent 1 while the name
  // keeps tier 0.
  const int effective = itemLevel + 2;
  const std::size_t hell = static_cast<std::size_t>(ITEM_GRADE::HELL);
  rollStats(w, effective, tuning.gradeFactor[hell], Weapon::TierOf(effective), hell, tuning, crit,
            draws);
  return w;
}

int WeaponLevelCap(int lastFloorCount, int maxTowerCount) {
  // A count of 250 gives 250 / 111 * 6 = 12 plus 28 / 20 = 1, so 13. Below, std::max keeps the
  // upper bound from falling under 0 when maxTowerCount is 0, as std::clamp needs ordered bounds.
  const int cap = lastFloorCount / 111 * 6 + lastFloorCount % 111 / 20;
  return std::clamp(cap, 0, std::max(0, maxTowerCount * 6 - 1));
}

void LevelUpWeapon(Weapon& weapon, const WeaponTuning& tuning, Draws& draws) {
  // Must come before the level changes: spriteIndex depends on the tier, so going from level 6 to
  // 7 would otherwise fix the next tier's picture.
  if (weapon.iconNum < 0) weapon.iconNum = weapon.spriteIndex();
  weapon.itemLevel += 1;
  weapon.enchant = 0;
  weapon.totalSoul = 0;
  const std::size_t hell = static_cast<std::size_t>(ITEM_GRADE::HELL);
  // The tower exponent is P / 6 here, not the chest roll's (P - 1) / 6.
  rollStats(weapon, weapon.itemLevel, tuning.gradeFactor[hell], weapon.itemLevel / 6, hell, tuning,
            CriticalBases{}, draws);
}

}  // namespace core
