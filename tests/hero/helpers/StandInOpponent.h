#pragma once
// A PvP opponent stand-in for skill tests: a fighter that casts with its own weapon, floor and
// damage, and notes the triggers set on its body.

#include <string>
#include <string_view>
#include <vector>

#include "core/items/Weapon.h"
#include "hero/CharacterController.h"
#include "hero/SkillCaster.h"

namespace testutil {

class StandInOpponent : public hero::CharacterController, public hero::SkillCaster {
 public:
  core::Weapon weapon;
  hero::BattleFloor* floor = nullptr;
  float damage = 7;
  std::vector<std::string> triggers;

  void Initialize() override {}
  void Attack() override {}
  bool HitDamage(hero::HIT, float) override { return false; }
  void Death() override {}
  CharacterController& casterFighter() override { return *this; }
  void SetCasterTrigger(std::string_view t) override { triggers.emplace_back(t); }
  const core::Weapon& casterWeapon() const override { return weapon; }
  hero::BattleFloor* casterFloor() const override { return floor; }
  float finalDamage() const override { return damage; }
  float casterSkillDamage() const override { return damage; }
  bool isHeroCaster() const override { return false; }
};

}  // namespace testutil
