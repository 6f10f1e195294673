#pragma once
// The box purchases of the inventory panel, the one way every screen adds weapon, shield and
// armour boxes to the chest list. A purchase with too little of its currency adds nothing and
// takes nothing; each added box refreshes the lobby's chest counter.
//
//   case 0: one weapon box (500 skulls when bought, else free)
//   case 1: eleven weapon boxes (5000 skulls, also when not bought)
//   case 2: one high weapon box (100 gold skulls when bought, else free)
//
// Weapon boxes carry the reached level T of the player's highest floor.

namespace core {
class GameManager;
class InventoryManager;
}  // namespace core

namespace ui::boxes {

inline constexpr int kWeaponBoxPrice = 500;         // skulls
inline constexpr int kElevenWeaponBoxPrice = 5000;  // skulls
inline constexpr int kHighWeaponBoxPrice = 100;     // gold skulls
inline constexpr int kCardBoxPrice = 300;           // gold skulls
inline constexpr int kElevenBoxCount = 11;

// True when boxes were added. Any other case adds nothing.
bool AddWeaponBox(core::GameManager& game, core::InventoryManager& inventory, int caseNum,
                  bool isBuy);
bool AddShieldBox(core::GameManager& game, core::InventoryManager& inventory);
bool AddArmorBox(core::GameManager& game, core::InventoryManager& inventory);

// The same through the managers' instances; false when one is missing (logged).
bool AddWeaponBox(int caseNum, bool isBuy);

}  // namespace ui::boxes
