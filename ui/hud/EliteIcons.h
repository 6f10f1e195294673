#pragma once
// How many elite icons the heads-up display shows for a floor: by floor kind, with the first
// tower's early floors (its tutorial stretch) showing fewer.

namespace ui {

struct FloorKind {
  bool isSaveFloor = false;
  bool isMiddleFloor = false;
  bool isChestFloor = false;
};

// tower and floor from 0.
int EliteIconTotal(const FloorKind& kind, int tower, int floor);

}  // namespace ui
