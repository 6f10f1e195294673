#pragma once
// The lobby hero's weapon aura for an enchant: off below 10; else the colour band (one per 10
// enchant steps, the last from 130 on) and the emission rate, rising from 100 to 1000 a second
// between enchants 10 and 40.

#include <cstddef>

namespace ui {

struct WeaponAura {
  bool on = false;
  std::size_t band = 0;  // index into arrWeaponAuraColor
  float emissionRate = 0;
};

WeaponAura WeaponAuraFor(int enchant);

}  // namespace ui
