/*
 * Maps a floor to its icon count, testing the save, middle and chest flags in that order.
 */
#include "ui/hud/EliteIcons.h"

namespace ui {

int EliteIconTotal(const FloorKind& kind, int tower, int floor) {
  if (kind.isSaveFloor) return tower == 0 && floor == 19 ? 2 : 3;
  if (kind.isMiddleFloor) return tower == 0 && floor == 9 ? 0 : 2;
  if (kind.isChestFloor) return 0;
  return tower == 0 && floor <= 9 ? 0 : 1;
}

}  // namespace ui
