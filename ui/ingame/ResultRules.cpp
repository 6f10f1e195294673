/*
 * Stateless rules that turn a random draw into a factor, an icon index into an offset and a chest
 * code into a sprite name.
 */
#include "ui/ingame/ResultRules.h"

#include <array>
#include <climits>

#include "core/items/ChestCode.h"

namespace ui {

int SkullMultiplier(float v) {
  if (v < 0.1f) return 4;
  if (v < 0.4f) return 3;
  return 2;
}

eng::Vec3 ResultIconPosition(int index) {
  // Index 7 is column 2 of row 1, so it lands at x = 0, y = -350.
  return {static_cast<float>(index % 5 * 100 - 200), static_cast<float>(-(index / 5) * 200 - 150),
          0};
}

std::span<const ChestIcon> DefaultChestIcons() {
  using namespace core::chest;
  // Static storage keeps the returned span valid after the call.
  static constexpr std::array<ChestIcon, 7> kIcons{{
      {kArmorBox, kArmorBox, "icon_armor"},
      {kShieldBox, kShieldBox, "icon_shield"},
      {0, kHighBase - 1, "chest"},
      {kHighBase, kBossBase - 1, "icon_chest_high"},
      {kBossBase, kWeaponBoxBase - 1, "chest_gold"},
      {kWeaponBoxBase, kHighWeaponBoxBase - 1, "icon_sword"},
      {kHighWeaponBoxBase, INT_MAX, "chest_sword"},
  }};
  return kIcons;
}

std::string_view ChestIconSprite(std::span<const ChestIcon> icons, int code) {
  // Where ranges overlap, the earlier entry wins.
  for (const ChestIcon& icon : icons)
    if (icon.minNum <= code && code <= icon.maxNum) return icon.sprite;
  return {};
}

}  // namespace ui
