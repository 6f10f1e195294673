#pragma once
// The armour passives: more health, and more damage for one weapon type or for all.

#include "hero/skills/ShieldAndArmorSkill.h"

namespace hero {

class ArmorSkill_HealthUp final : public ShieldAndArmorSkill {
 public:
  int healthUp = 1;
  void Initialize() override;
};

class ArmorSkill_PowerUp final : public ShieldAndArmorSkill {
 public:
  // The weapon type it needs; the order differs from WEAPON_TYPE and is matched by name.
  enum class NEED_TYPE { ALL, SWORD, CLAW, SPEAR };
  NEED_TYPE needType = NEED_TYPE::ALL;
  float powerUpFactor = 0.1f;
  void Initialize() override;
};

}  // namespace hero
