/*
 * Turns the game flow's floor handles into fighting floors by a checked cast; no manager, an empty
 * handle or another kind of floor gives nullptr.
 */
#include "hero/BattleFloor.h"

#include "core/GameManager.h"

namespace hero {

BattleFloor* AsBattleFloor(core::FloorInterface* floor) {
  return dynamic_cast<BattleFloor*>(floor);
}

BattleFloor* CurrentBattleFloor() {
  const core::GameManager* gm = core::GameManager::instance();
  return gm ? AsBattleFloor(gm->currentFloor.get()) : nullptr;
}

BattleFloor* OpponentBattleFloor() {
  const core::GameManager* gm = core::GameManager::instance();
  return gm ? AsBattleFloor(gm->pvpAIFloor.get()) : nullptr;
}

}  // namespace hero
