/*
 * Sorts chest codes into kinds by numeric range and takes the item level and tower back out of
 * them. ReachedLevel goes the other way, from floor progress to a level.
 */
#include "core/items/ChestCode.h"

#include <algorithm>

#include "core/FloorPosition.h"

namespace core::chest {

std::optional<ChestKind> KindOf(int code) {
  if (code == kShieldBox) return ChestKind::SHIELD_BOX;
  if (code == kArmorBox) return ChestKind::ARMOR_BOX;
  if (code < 0) return std::nullopt;
  // Tested from the highest base down, since each test is just a lower bound; upwards, 1000003
  // would already match HIGH.
  if (code >= kHighWeaponBoxBase) return ChestKind::HIGH_WEAPON_BOX;
  if (code >= kWeaponBoxBase) return ChestKind::WEAPON_BOX;
  if (code >= kBossBase) return ChestKind::BOSS;
  if (code >= kHighBase) return ChestKind::HIGH;
  return ChestKind::FLOOR;
}

int ItemLevelOf(int code) {
  // The weapon box bases are multiples of 100000, so this modulo strips them as well: 10000007
  // gives 7.
  if (code >= kBossBase) return code % kBossBase;
  if (code >= kHighBase) return code % kHighBase;
  return code;
}

int TowerOf(int code) {
  if (code < 0 || code >= kWeaponBoxBase) return 0;
  if (code >= kBossBase) return (code - kBossBase) / 6;
  if (code >= kHighBase) return (code - kHighBase) / 6;
  return code / 6;
}

int ReachedLevel(int lastFloorCount, int maxTowerCount) {
  const FloorPosition reached = FloorPosition::fromAbsolute(lastFloorCount);
  const int level = reached.tower * 6 + reached.floor / 20;
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  return std::clamp(level, 0, std::max(0, maxTowerCount * 6 - 1));
}

}  // namespace core::chest
