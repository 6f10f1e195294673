#pragma once
// One reward waiting to be shown on the chest screen.

#include <memory>

#include "core/items/Item.h"
#include "core/items/RewardType.h"

namespace core {

struct RewardQueue {
  REWARD_TYPE type = REWARD_TYPE::NONE;
  // The weapon as it was added, or the card as it stood before this duplicate; empty for
  // currencies and keys.
  std::unique_ptr<Item> item;
  int count = 0;  // skulls or gold skulls granted
};

}  // namespace core
