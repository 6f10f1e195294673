#pragma once
// An owned piece of equipment: a weapon, a shield card or an armour card.

#include <memory>

#include "core/items/ItemKinds.h"

namespace core {

class Item {
 public:
  virtual ~Item() = default;

  // An independent copy of the same kind with every field.
  virtual std::unique_ptr<Item> Clone() const = 0;

  ITEM_TYPE type = ITEM_TYPE::WEAPON;  // fixed by the concrete kind
  ITEM_GRADE grade = ITEM_GRADE::NORMAL;

 protected:
  explicit Item(ITEM_TYPE t) : type(t) {}
  Item(const Item&) = default;
  Item& operator=(const Item&) = default;
};

}  // namespace core
