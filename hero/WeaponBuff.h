#pragma once
// The running weapon buff (the spirit of a buff skill, which comes later) as the hero reaches
// it: it strikes along with each accepted attack press and is told to go when a floor ends.

#include "engine/core/Component.h"

namespace hero {

class WeaponBuff : public eng::Component {
 public:
  // Incarnation.Attack: one strike with the hero's attack press.
  virtual void Attack() = 0;
  // Incarnation.isDestroyTrigger: the spirit leaves.
  bool isDestroyTrigger = false;
};

}  // namespace hero
