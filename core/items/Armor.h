#pragma once
// An armour card.

#include <memory>

#include "core/items/Card.h"

namespace core {

class Armor : public Card {
 public:
  Armor() : Card(ITEM_TYPE::ARMOR) {}

  // A separate card with the same state and powers, to show it as it was before a change.
  std::unique_ptr<Armor> Copy() const { return std::make_unique<Armor>(*this); }
  std::unique_ptr<Item> Clone() const override { return Copy(); }

  const std::string& icon(const ItemSprites& s) const {
    return spriteAt(s.arrSprite_ArmorIcon, num);
  }
  const std::string& sprite_Head(const ItemSprites& s) const {
    return spriteAt(s.arrSprite_Head, num);
  }
  const std::string& sprite_Body(const ItemSprites& s) const {
    return spriteAt(s.arrSprite_Body, num);
  }
  const std::string& sprite_Leg(const ItemSprites& s) const {
    return spriteAt(s.arrSprite_Leg, num);
  }
};

}  // namespace core
