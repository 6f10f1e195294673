#pragma once
// A fighter that casts skills and carries passives: the hero now, the PvP opponent later. The
// weapon-skill effects, the buff spirits and the shield and armour passives reach their caster
// only through this: its transform and animation, its weapon and floor, its damage, and the
// fields the skills and passives change (same names on both fighters).

#include <string_view>

#include "core/items/Weapon.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace eng {
class GameObject;
}

namespace hero {

class BattleFloor;
class CharacterController;
class WeaponBuff;

class SkillCaster {
 public:
  virtual ~SkillCaster() = default;

  // The fighter itself (transform, hp, the body).
  virtual CharacterController& casterFighter() = 0;
  // A trigger on the caster's body animation ("SwordSkill").
  virtual void SetCasterTrigger(std::string_view trigger) = 0;
  // The weapon it fights with.
  virtual const core::Weapon& casterWeapon() const = 0;
  // The floor it fights on (the hero's current floor, the opponent's own), or nullptr.
  virtual BattleFloor* casterFloor() const = 0;
  // The damage of one basic blow with every bonus.
  virtual float finalDamage() const = 0;
  // The damage its weapon-skill effects hit with (the hero's skillDamage, the opponent's
  // finalDamage).
  virtual float casterSkillDamage() const = 0;
  // True for the hero, false for the PvP opponent.
  virtual bool isHeroCaster() const = 0;

  // --- Fields the skills and passives change -----------------------------------------------
  float critical = 0;
  // The sword spirit's critical bonus, kept apart from `critical` so that its end gives the
  // caster back exactly the chance it had.
  float spiritCritical = 0;
  float damageUpPerAttack = 0;
  float damageUpByWeaponType = 0;
  float buffDamage = 0;
  float claw2ndAttack = 0;
  bool isEnableSpearSkill1 = false;
  float attackRange = 0.5f;
  float originRange = 0;
  int maxAttackCount = 1;
  eng::Handle<WeaponBuff> incarnation;
  // Raised by the basic attack once per enemy hit, and by the guard when it pushes the line.
  eng::Event<> event_Attack, event_Deffense;

  // The chance of a critical blow: `critical` and the spirit's bonus.
  float criticalChance() const { return critical + spiritCritical; }
};

// The hero and the PvP opponent of the running scene as casters, or nullptr.
SkillCaster* heroCaster();
SkillCaster* opponentCaster();
// The caster a passive or an effect hangs under: the nearest fighter among `object` and its
// parents, when that fighter casts; else nullptr.
SkillCaster* ownerCaster(eng::GameObject& object);

}  // namespace hero
