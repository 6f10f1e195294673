#pragma once
// Where a climb stands: the tower and the floor within it, and the absolute floor number the
// stored records use (tower x 111 + floor). One value instead of the product rebuilt by hand.

namespace core {

struct FloorPosition {
  static constexpr int kFloorsPerTower = 111;
  static constexpr int kTopFloor = 110;  // the boss floor of every tower

  int tower = 0;  // from 0
  int floor = 0;  // within the tower, from 0

  constexpr int absolute() const { return tower * kFloorsPerTower + floor; }
  // The position of an absolute floor number (0 and up).
  static constexpr FloorPosition fromAbsolute(int absoluteFloor) {
    return {absoluteFloor / kFloorsPerTower, absoluteFloor % kFloorsPerTower};
  }
  constexpr bool isTopFloor() const { return floor == kTopFloor; }
  constexpr bool operator==(const FloorPosition&) const = default;
};

}  // namespace core
