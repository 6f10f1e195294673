#pragma once
// The result screen's rules without its widgets: the skull multiplier of one draw, where the
// chest icons sit and which picture a chest code shows.

#include <span>
#include <string_view>

#include "engine/core/Math.h"

namespace ui {

// The skull multiplier of a uniform draw v in [0, 1): 4 below 0.1, 3 below 0.4, else 2.
int SkullMultiplier(float v);

// Where result icon i sits under the icon grid: five a row, 100 apart, rows 200 apart.
eng::Vec3 ResultIconPosition(int index);

// ChestIcon: the chest codes minNum..maxNum (inclusive) show `sprite`.
struct ChestIcon {
  int minNum = 0;
  int maxNum = 0;
  std::string_view sprite;
};

// One picture per kind of chest code.
std::span<const ChestIcon> DefaultChestIcons();

// The sprite of the first entry holding `code`; empty when none does.
std::string_view ChestIconSprite(std::span<const ChestIcon> icons, int code);

}  // namespace ui
