#pragma once
// Chest codes: the integers of the chest list. A code tells the chest's kind and the item
// level L it holds (weapons inside get level L + 1; L = tower x 6 + floor / 20, 0..29):
//
//   0 .. 9999         floor chest, L
//   10000 + L         high chest of a floor
//   100000 + L        boss chest
//   1000000 + T       weapon box (T: the reached level)
//   10000000 + T      high weapon box
//   -1, -2            shield box, armour box

#include <optional>

namespace core {

enum class ChestKind { FLOOR, HIGH, BOSS, WEAPON_BOX, HIGH_WEAPON_BOX, SHIELD_BOX, ARMOR_BOX };
inline constexpr int kChestKindCount = 7;

namespace chest {

inline constexpr int kShieldBox = -1;
inline constexpr int kArmorBox = -2;
inline constexpr int kHighBase = 10000;
inline constexpr int kBossBase = 100000;
inline constexpr int kWeaponBoxBase = 1000000;
inline constexpr int kHighWeaponBoxBase = 10000000;

constexpr int FloorChest(int level) {
  return level;
}
constexpr int HighChest(int level) {
  return kHighBase + level;
}
constexpr int BossChest(int level) {
  return kBossBase + level;
}
constexpr int WeaponBox(int reachedLevel) {
  return kWeaponBoxBase + reachedLevel;
}
constexpr int HighWeaponBox(int reachedLevel) {
  return kHighWeaponBoxBase + reachedLevel;
}

// The kind of a code; nothing for a negative code other than -1 and -2.
std::optional<ChestKind> KindOf(int code);

// The item level L as a chest decodes it: code mod 100000 from 100000 up (so weapon boxes
// give T), code mod 10000 for a high chest, the code itself otherwise (-1 and -2 stay).
int ItemLevelOf(int code);
// Decoded as a boss chest (every code from 100000 up, weapon boxes included).
constexpr bool DecodesAsBoss(int code) {
  return code >= kBossBase;
}
constexpr bool DecodesAsHigh(int code) {
  return code < kBossBase && code >= kHighBase;
}
// A chest of a tower's boss: 100000..999999.
constexpr bool IsBossChest(int code) {
  return code >= kBossBase && code < kWeaponBoxBase;
}

// The tower whose chest template a floor, high or boss code uses; 0 for the other kinds.
int TowerOf(int code);

// The reached level T from the highest floor reached: clamp(floor / 111 x 6 +
// (floor mod 111) / 20, 0, maxTowerCount x 6 - 1).
int ReachedLevel(int lastFloorCount, int maxTowerCount);

}  // namespace chest
}  // namespace core
