#pragma once
// A headless world with the preference store and an inventory on the game's own item data.

#include <gtest/gtest.h>

#include "core/inventory/InventoryManager.h"
#include "engine/testing/Harness.h"

namespace core::testing {

class InventoryFixture : public ::testing::Test {
 protected:
  // Creates the inventory (it loads when enabled).
  InventoryManager& makeInventory() {
    auto& o = engine.world().createObject("InventoryManager");
    return o.addComponent<InventoryManager>();
  }
  // An inventory that is not enabled yet, so it has not loaded.
  InventoryManager& makeUnloadedInventory() {
    auto& holder = engine.world().createObject("Holder");
    holder.setActive(false);
    auto& o = engine.world().createObject("InventoryManager", &holder);
    return o.addComponent<InventoryManager>();
  }
  // Drops the inventory object, as a scene reload does.
  void dropInventory(InventoryManager& inv) {
    engine.world().destroy(inv.gameObject());
    engine.step();
  }
  eng::MemoryPrefStore& prefs() { return engine.prefs(); }

  eng::testing::TestEngine engine;
};

}  // namespace core::testing
