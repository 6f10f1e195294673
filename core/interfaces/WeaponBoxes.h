#pragma once
// The inventory screen's box purchases, as rewards call them: AddWeaponBox(0, false) adds one
// weapon box for free. The inventory screen implements it; without one the quest reward adds
// the box to the chest list itself (see core/quests/WeaponBoxReward.h).

namespace core {

class WeaponBoxes {
 public:
  virtual ~WeaponBoxes() = default;
  // caseNum 0: one weapon box, 1: eleven, 2: one high box; isBuy: the player pays for it.
  // False when nothing was added (too little money, no inventory).
  virtual bool AddWeaponBox(int caseNum, bool isBuy) = 0;
};

}  // namespace core
