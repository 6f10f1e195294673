#pragma once
// What the battle needs of the heads-up display besides the currency counters: the rows of
// enemy icons of the current floor (elite row and minion row) and the world points where
// flying loot lands. The display implements it; callers find it in the world and skip the
// picture without one.

#include <cstddef>
#include <string_view>

#include "core/Money.h"
#include "engine/core/Math.h"

namespace core {

class BattleHud {
 public:
  virtual ~BattleHud() = default;
  // Icons in the elite row (arrObj_InGameNamed) or the minion row (arrObj_InGameMinion).
  virtual std::size_t EnemyIconCount(bool isNamed) const = 0;
  // Sets a trigger ("Kill", "Reverse") on the animator of one icon.
  virtual void TriggerEnemyIcon(bool isNamed, std::size_t index, std::string_view trigger) = 0;
  virtual void HideEnemyIcon(bool isNamed, std::size_t index) = 0;
  // The world point under the in-run counter icon of SKULL or CHEST (skullScreenPos,
  // chestScreenPos seen through the battle camera), read again every frame of a flight.
  virtual eng::Vec3 LootTargetWorldPosition(MONEY counter) const = 0;
};

}  // namespace core
