#pragma once
// The chest screen as a chest calls it: the screen shows each reward the front chest hands
// out. The chest finds the screen among its parents.

#include "core/items/RewardQueue.h"

namespace core {

class ChestScreen {
 public:
  virtual ~ChestScreen() = default;
  virtual void ShowItem(const RewardQueue& rq) = 0;
  // Hides the reward card: the chest has nothing left.
  virtual void CloseItem() = 0;
};

}  // namespace core
