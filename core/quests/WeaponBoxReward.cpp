/*
 * Gives one weapon box, through the scene's weapon box screen if there is one, else straight into
 * the inventory's chest list.
 */
#include "core/quests/WeaponBoxReward.h"

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "core/interfaces/FindInterface.h"
#include "core/interfaces/WeaponBoxes.h"
#include "core/inventory/InventoryManager.h"
#include "core/items/ChestCode.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace core {

bool GrantFreeWeaponBox(eng::World& world) {
  if (WeaponBoxes* screen = findInterface<WeaponBoxes>(world)) {
    screen->AddWeaponBox(0, false);
    return true;
  }
  InventoryManager* inventory = InventoryManager::instance();
  const GameManager* gm = GameManager::instance();
  // All three are needed: the inventory takes the chest, while the stored last floor and the game
  // flow's maxTowerCount set its level.
  if (!inventory || !gm || !world.prefs()) {
    eng::log::warning("no inventory for a weapon box reward");
    return false;
  }
  const int lastFloor = Prefs(*world.prefs()).get(keys::LastFloorCount);
  inventory->AddChest(chest::WeaponBox(chest::ReachedLevel(lastFloor, gm->maxTowerCount)), true);
  return true;
}

}  // namespace core
