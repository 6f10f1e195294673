#pragma once
// A weapon template: what chests, offers and the collection start a new weapon from. Only
// the kind and the damage pair are read; the damage pair is replaced from the tuning
// constants before use.

#include <string>

#include "core/items/ItemKinds.h"

namespace core {

struct WeaponData {
  std::string name;
  WEAPON_TYPE type = WEAPON_TYPE::SWORD;
  SWORD_SKILL swordSkill = SWORD_SKILL::NONE;
  float minDamage = 0;
  float maxDamage = 0;
  float minCritical = 0;
  float maxCritical = 0;
};

}  // namespace core
