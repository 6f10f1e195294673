#pragma once
// The heads-up display's widgets: a canvas built from data/ui/hud.json, the enemy icon rows
// the battle flashes and hides, and the point under the counter icons where flying loot
// lands. UIManager drives the rest of what it shows.

#include <string>

#include "core/Money.h"
#include "core/interfaces/BattleHud.h"
#include "ui/Screen.h"

namespace ui {

class HudScreen : public Screen, public core::BattleHud {
 public:
  static constexpr int kSortingOrder = 10;

  std::size_t EnemyIconCount(bool isNamed) const override;
  void TriggerEnemyIcon(bool isNamed, std::size_t index, std::string_view trigger) override;
  void HideEnemyIcon(bool isNamed, std::size_t index) override;
  eng::Vec3 LootTargetWorldPosition(core::MONEY counter) const override;

 protected:
  void onBuilt(const LayoutDef& def) override;

 private:
  eng::GameObject* icon(bool isNamed, std::size_t index) const;
  std::size_t namedIcons_ = 0, minionIcons_ = 0;
};

}  // namespace ui
