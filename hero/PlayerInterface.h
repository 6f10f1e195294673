#pragma once
// What the battle reaches of the hero beyond the fighter base. The hero (PlayerController)
// derives from it; the battle finds it through GameManager.playerController.

#include <string_view>

#include "hero/CharacterController.h"

namespace hero {

class PlayerInterface : public CharacterController {
 public:
  FighterKind fighterKind() const override { return FighterKind::HERO; }
  // Bonus to the chance of a chest floor (a shield passive raises it).
  float boxBonus = 0;

  // The skill flash of talents and skills: freezes the floor for half a second.
  virtual void ActiveAbility() = 0;
  // Sets a trigger on the animator of pet `index` of the hero's pets, when it is present.
  virtual void SetPetTrigger(int index, std::string_view trigger) = 0;
  // Lets the pets that strike the line (pets 3 and 4) attack, as an attack order does.
  virtual void EnablePetAttacks() = 0;
  // The shield skill's summoned shield stands in front of the hero (the bosses' blows miss).
  virtual bool IsSummonedShieldShown() const { return false; }
  // The hero stands against the floor's left wall (a charging elite is knocked back there
  // instead of bouncing off).
  virtual bool IsWallCollision() const { return true; }
};

// The hero and the PvP opponent of the running scene, or nullptr.
PlayerInterface* currentPlayer();
CharacterController* currentOpponent();

}  // namespace hero
