#pragma once
// The shield passives (and the critical passive the armour shares): more critical chance,
// damage that grows with every hit, a guard that strikes the foe in front, and a bonus chance
// of treasure-chest floors.

#include "engine/core/Handle.h"
#include "hero/skills/ShieldAndArmorSkill.h"

namespace hero {

class CharacterController;

class ShieldSkill_Critical final : public ShieldAndArmorSkill {
 public:
  float critical = 0.1f;
  void Initialize() override;
};

class ShieldSkill_AddDamagePerAttack final : public ShieldAndArmorSkill {
 public:
  float addDamageByTick = 0.002f;
  float addMaxDamage = 0.1f;
  bool isAI = false;
  eng::Handle<CharacterController> ch;
  void Initialize() override;
  // Tests before adding, so the last step may pass the ceiling by less than one step.
  void DamageUpPerAttack();

 private:
  SkillCaster* caster_ = nullptr;
};

class ShieldSkill_Push final : public ShieldAndArmorSkill {
 public:
  float pushDamageFactor = 0.5f;
  bool isAi = false;
  void Initialize() override;
  void OnDeffense();

 private:
  eng::Handle<CharacterController> owner_;
  SkillCaster* caster_ = nullptr;
};

class ShieldSkill_SkullCollector final : public ShieldAndArmorSkill {
 public:
  float skullBonus = 0.5f;
  void Initialize() override;
};

}  // namespace hero
