#pragma once
// The running weapon buff (the spirit of a buff skill) as the hero reaches it: a weapon-skill
// effect that strikes along with each accepted attack press and is told to go when a floor ends.

#include "hero/skills/SkillEffectPrefab.h"

namespace hero {

class WeaponBuff : public SkillEffectPrefab {
 public:
  // Incarnation.Attack: one strike with the caster's attack press.
  virtual void Attack() = 0;
  // Incarnation.isDestroyTrigger: the spirit leaves at its next frame.
  bool isDestroyTrigger = false;
};

}  // namespace hero
