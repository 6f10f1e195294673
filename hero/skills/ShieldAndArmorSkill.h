#pragma once
// The base of the shield and armour passives: a small component that a card's passive asset
// attaches under its fighter at the fighter's set-up. It applies its effect once in
// Initialize, or subscribes there to one of the fighter's events. Its owner is the nearest
// fighter among its parents: the hero when that is the player's fighter, else the opponent.

#include "engine/core/Component.h"

namespace hero {

class SkillCaster;

class ShieldAndArmorSkill : public eng::Component {
 public:
  virtual void Initialize() = 0;

 protected:
  // The caster it hangs under, or nullptr (logged) when it hangs under none.
  SkillCaster* owner();
};

}  // namespace hero
