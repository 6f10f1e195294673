#pragma once
// The chest list as the battle adds won chests to it. The inventory implements it; callers
// find it in the world.

namespace core {

class ChestInventory {
 public:
  virtual ~ChestInventory() = default;
  // Appends a chest code to the "Chest" list; isRefresh also refreshes the chest counters.
  virtual void AddChest(int chestNum, bool isRefresh) = 0;
};

}  // namespace core
