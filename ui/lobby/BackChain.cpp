/*
 * A list of tests whose order is the whole logic: several flags may be set at once, and the first
 * one tested decides.
 */
#include "ui/lobby/BackChain.h"

namespace ui {

BackAction ChooseBackAction(const OpenPanels& o) {
  if (o.tutorial) return BackAction::None;
  if (o.popup) return BackAction::HidePopup;
  // The inventory flag is set as well while one of its windows is open, so this test has to stand
  // first; swapped, the key would leave the inventory and skip the window.
  if (o.inventoryWindow) return BackAction::CloseInventoryWindow;
  if (o.inventory) return BackAction::InventoryBack;
  if (o.shopView) return BackAction::ShopBack;
  if (o.worldmapTower) return BackAction::CloseWorldmapTower;
  if (o.worldmap) return BackAction::CloseWorldmap;
  if (o.chest) return BackAction::ChestBack;
  if (o.pvp) return BackAction::PvPBack;
  if (o.talent) return BackAction::TalentBack;
  if (o.optionCredits) return BackAction::CloseCredits;
  if (o.collection) return BackAction::CollectionBack;
  if (o.option) return BackAction::CloseOption;
  if (o.quest) return BackAction::CloseQuest;
  if (o.menu) return BackAction::AskQuit;
  if (o.run) return BackAction::Pause;
  return BackAction::None;
}

}  // namespace ui
