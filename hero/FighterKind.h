#pragma once
// What kind of fighter a CharacterController is, for code that must treat one kind apart (a
// guard does not shove a chest, only plain minions take a speed factor) without knowing the
// classes of the layers above.

namespace hero {

enum class FighterKind {
  OTHER,     // stand-ins and anything not below
  HERO,      // the player's hero
  OPPONENT,  // the PvP opponent
  MINION,    // a plain monster of the line
  ELITE,     // an elite ("named") enemy, of any elite kind
  CHEST,     // a breakable chest
  BOSS,      // a tower boss
};

}  // namespace hero
