/*
 * Applies the armour passives to their owner when Initialize runs; without an owner they do
 * nothing.
 */
#include "hero/skills/ArmorSkills.h"

#include "hero/CharacterController.h"
#include "hero/SkillCaster.h"

namespace hero {
namespace {

bool matches(ArmorSkill_PowerUp::NEED_TYPE need, core::WEAPON_TYPE type) {
  using N = ArmorSkill_PowerUp::NEED_TYPE;
  switch (need) {
    case N::ALL:
      return true;
    case N::SWORD:
      return type == core::WEAPON_TYPE::SWORD;
    case N::CLAW:
      return type == core::WEAPON_TYPE::CLAW;
    case N::SPEAR:
      return type == core::WEAPON_TYPE::SPEAR;
  }
  // Reached just for a value outside the enum, which then matches no weapon.
  return false;
}

}  // namespace

void ArmorSkill_HealthUp::Initialize() {
  // Added to the current hp, so a second Initialize would add the bonus again.
  if (SkillCaster* c = owner()) c->casterFighter().hp += static_cast<float>(healthUp);
}

void ArmorSkill_PowerUp::Initialize() {
  SkillCaster* c = owner();
  // Set, not added: two matching power-ups leave the factor, not their sum.
  if (c && matches(needType, c->casterWeapon().weapon_type))
    c->damageUpByWeaponType = powerUpFactor;
}

}  // namespace hero
