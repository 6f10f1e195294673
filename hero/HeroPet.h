#pragma once
// What the hero asks of one of its pets (the pets themselves come later): to follow it, to go
// back to its place beside it, the health it adds, and the animation and attack switches the
// battle sets. A hero without pets skips all of it.

#include <string_view>

#include "engine/core/Component.h"

namespace hero {

class CharacterController;

class HeroPet : public eng::Component {
 public:
  // Pet.ts_Target: the fighter the pet follows.
  virtual void SetTarget(CharacterController& owner) = 0;
  // Pet.ResetPosition: back to its place beside the owner.
  virtual void ResetPosition() = 0;
  // The maximum health this pet adds to its owner while owned (pet 2 adds 1).
  virtual float HealthBonus() const = 0;
  virtual void SetTrigger(std::string_view trigger) = 0;
  // Pet.isAttackEnable, for the pets that strike the line.
  virtual void SetAttackEnable(bool enable) = 0;
};

}  // namespace hero
