#pragma once
// Making new weapons: the stats of a chest weapon and of the top-grade (epic and god) roll that
// chests, boss packages and the collection share; and a weapon's new stats at a level-up.

#include <array>

#include "core/Draws.h"
#include "core/items/Weapon.h"
#include "core/items/WeaponTuning.h"

namespace core {

// Bases of the critical-chance range by grade NORMAL..HELL.
struct CriticalBases {
  std::array<float, kCardGradeCount> min{0.0f, 0.01f, 0.03f, 0.05f};
  std::array<float, kCardGradeCount> max{0.02f, 0.04f, 0.07f, 0.1f};
};

// A weapon of grade NORMAL..HELL at item level P (no skill set), with P x GF x TF^tier:
// minDamage and maxDamage rounded to one decimal, damage drawn between them and rounded,
// critical drawn between grade base + P x 0.0015 and P x 0.003 + grade base. Draws the damage,
// then the critical.
Weapon MakeWeapon(WEAPON_TYPE type, ITEM_GRADE grade, int itemLevel, const WeaponTuning& tuning,
                  const CriticalBases& crit, Draws& draws);

// An EPIC or GOD weapon at item level P: computed at the effective level E = P + 2 with the
// HELL grade factor, TF^((E - 1) / 6) and the HELL critical bases; named by P's tier.
Weapon MakeTopWeapon(WEAPON_TYPE type, ITEM_GRADE grade, int itemLevel, const WeaponTuning& tuning,
                     const CriticalBases& crit, Draws& draws);

// The level cap of the furthest floor reached (tower x 111 + floor): six levels a tower and one
// per 20 floors, at most maxTowerCount x 6 - 1. A weapon of level L levels up while the cap is L
// or more, so with five towers the highest level is 30.
int WeaponLevelCap(int lastFloorCount, int maxTowerCount);

// One level-up to P = itemLevel + 1: the picture shown so far is kept (iconNum fixed), the
// enchant and its souls are cleared, and damage and critical are rolled again from the kind's
// base pair at P x GF(HELL) x TF^(P / 6) with the HELL critical bases, whatever the grade.
// Draws the damage, then the critical. The souls an enchanted weapon gives back are the
// caller's to pay (read getSoul() before).
void LevelUpWeapon(Weapon& weapon, const WeaponTuning& tuning, Draws& draws);

}  // namespace core
