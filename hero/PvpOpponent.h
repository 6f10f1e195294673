#pragma once
// What the others ask of the PvP opponent: the hero's death ends the match, so the opponent
// stops every sequence and closes its trophy; a floor's order to attack lets its striking pets
// attack.

namespace hero {

class PvpOpponent {
 public:
  virtual ~PvpOpponent() = default;
  virtual void StopForMatchEnd() = 0;
  virtual void EnablePetAttacks() = 0;
};

}  // namespace hero
