/*
 * Adds boxes to the inventory's chest list, taking the price first when one is due. A payment
 * takes the whole price or nothing, and a refusal returns before AddChest, so a failed purchase
 * leaves both balance and list as they were. Weapon boxes also encode the reached level, while
 * shield and armour boxes are fixed codes. The overload without managers looks them up and passes
 * the call on.
 */
#include "ui/inventory/InventoryBoxes.h"

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "core/inventory/InventoryManager.h"
#include "core/items/ChestCode.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace ui::boxes {

namespace {

int reachedLevel(core::GameManager& game) {
  eng::PrefStore* store = game.world().prefs();
  // Without a preference store the last floor counts as 0, leaving maxTowerCount as the other
  // input.
  const int last = store ? core::Prefs(*store).get(core::keys::LastFloorCount) : 0;
  return core::chest::ReachedLevel(last, game.maxTowerCount);
}

bool paySkulls(core::GameManager& game, int price) {
  // An exact balance is enough: 500 skulls pay a price of 500 and leave 0.
  if (game.skullCount() < price) return false;
  game.setSkullCount(game.skullCount() - price);
  return true;
}

bool payGoldSkulls(core::GameManager& game, int price) {
  if (game.goldSkullCount() < price) return false;
  game.setGoldSkullCount(game.goldSkullCount() - price);
  return true;
}

}  // namespace

bool AddWeaponBox(core::GameManager& game, core::InventoryManager& inventory, int caseNum,
                  bool isBuy) {
  const int t = reachedLevel(game);
  switch (caseNum) {
    case 0:
      // A box that is not bought skips the payment through the short circuit, so it cannot fail
      // for lack of skulls.
      if (isBuy && !paySkulls(game, kWeaponBoxPrice)) return false;
      inventory.AddChest(core::chest::WeaponBox(t), true);
      return true;
    case 1:
      // The eleven-box pack is always a purchase.
      if (!paySkulls(game, kElevenWeaponBoxPrice)) return false;
      // The price was taken once for the whole pack, and all eleven boxes carry the same level.
      for (int i = 0; i < kElevenBoxCount; ++i)
        inventory.AddChest(core::chest::WeaponBox(t), true);
      return true;
    case 2:
      if (isBuy && !payGoldSkulls(game, kHighWeaponBoxPrice)) return false;
      inventory.AddChest(core::chest::HighWeaponBox(t), true);
      return true;
    default:
      return false;
  }
}

bool AddShieldBox(core::GameManager& game, core::InventoryManager& inventory) {
  if (!payGoldSkulls(game, kCardBoxPrice)) return false;
  inventory.AddChest(core::chest::kShieldBox, true);
  return true;
}

bool AddArmorBox(core::GameManager& game, core::InventoryManager& inventory) {
  if (!payGoldSkulls(game, kCardBoxPrice)) return false;
  inventory.AddChest(core::chest::kArmorBox, true);
  return true;
}

bool AddWeaponBox(int caseNum, bool isBuy) {
  core::GameManager* game = core::GameManager::instance();
  core::InventoryManager* inventory = core::InventoryManager::instance();
  // Checked before anything is paid, as both managers are dereferenced below.
  if (!game || !inventory) {
    eng::log::warning("AddWeaponBox: no game or inventory manager; the box is not added");
    return false;
  }
  return AddWeaponBox(*game, *inventory, caseNum, isBuy);
}

}  // namespace ui::boxes
