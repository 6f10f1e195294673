/*
 * Supplies the default reward table and puts a count into an announcement text.
 */
#include "ui/worldmap/TowerRewards.h"

#include "engine/util/Format.h"

namespace ui {

const TowerRewardTable& DefaultTowerRewards() {
  using T = TOWER_REWARD;
  // One row is one tower: tower 2, slot 3 is index 13, 150 GOLDSKULL.
  static const TowerRewardTable kTable{{
      {T::SKULL, 2000},  {T::WEAPON, 1}, {T::ARMOR, 1},  {T::GOLDSKULL, 50},  {T::WEAPON_HIGH, 1},
      {T::SKULL, 4000},  {T::SOUL, 200}, {T::SHIELD, 1}, {T::GOLDSKULL, 100}, {T::WEAPON_HIGH, 1},
      {T::SKULL, 8000},  {T::WEAPON, 2}, {T::ARMOR, 2},  {T::GOLDSKULL, 150}, {T::WEAPON_HIGH, 2},
      {T::SKULL, 12000}, {T::SOUL, 500}, {T::SHIELD, 2}, {T::GOLDSKULL, 200}, {T::WEAPON_HIGH, 2},
      {T::SKULL, 20000}, {T::WEAPON, 3}, {T::ARMOR, 3},  {T::GOLDSKULL, 300}, {T::WEAPON_HIGH, 3},
  }};
  return kTable;
}

std::string CountedMessage(std::string_view text, int n) {
  std::string out(text);
  if (n <= 1) return out;
  const std::string count = eng::format("{0}", n);
  for (std::size_t at = out.find('1'); at != std::string::npos; at = out.find('1', at)) {
    out.replace(at, 1, count);
    // Skips the inserted digits: with n 12, "1 box" becomes "12 box", and the new 1 is not matched
    // again, which would loop forever.
    at += count.size();
  }
  return out;
}

}  // namespace ui
