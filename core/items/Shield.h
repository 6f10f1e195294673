#pragma once
// A shield card.

#include <memory>

#include "core/items/Card.h"

namespace core {

class Shield : public Card {
 public:
  Shield() : Card(ITEM_TYPE::SHIELD) {}

  // A separate card with the same state and powers, to show it as it was before a change.
  std::unique_ptr<Shield> Copy() const { return std::make_unique<Shield>(*this); }
  std::unique_ptr<Item> Clone() const override { return Copy(); }

  const std::string& icon(const ItemSprites& s) const {
    return spriteAt(s.arrSprite_ShieldIcon, num);
  }
  const std::string& sprite(const ItemSprites& s) const {
    return spriteAt(s.arrSprite_Shield, num);
  }
};

}  // namespace core
