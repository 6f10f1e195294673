#pragma once
// What shield and armour cards share: the player owns one record per card of a fixed
// catalogue and raises its level by collecting duplicates. Saved as "level/count".

#include <array>
#include <string>
#include <string_view>

#include "core/items/Item.h"
#include "core/items/ItemSprites.h"

namespace core {

class Card : public Item {
 public:
  // Devil power by grade NORMAL..HELL unless the catalogue sets the card's own.
  static constexpr std::array<float, kCardGradeCount> kDefaultAttackPower{0.03f, 0.05f, 0.1f, 0.2f};
  // A HELL card is owned once its third piece is found.
  static constexpr int kHellPieces = 3;

  // Duplicates needed for the next level: round-half-to-even(level x 0.5) + 1.
  int needCount() const;
  // The card's share of the hero's damage bonus; 0 while it is not owned.
  float devilPower() const;
  bool owned() const { return level > 0; }

  // Reads "level/count"; false (and nothing changed) when the text is not two integers. A level
  // past a million or a count past a billion is brought into range, and `bounded` says so.
  bool SetData(std::string_view text, bool* bounded = nullptr);
  std::string GetSaveData() const;

  int num = 0;       // position in the catalogue and index into the card art
  std::string name;  // language key of the card's name
  int level = 0;     // 0: not owned
  int count = 0;     // duplicates collected toward the next level
  // Art of a HELL card of which 1, 2 or 3 pieces were found (index pieces - 1).
  SpriteList arrSprite_HellPiece;
  std::array<float, kCardGradeCount> arrFloat_AttackPower = kDefaultAttackPower;

 protected:
  explicit Card(ITEM_TYPE t) : Item(t) {}
};

}  // namespace core
