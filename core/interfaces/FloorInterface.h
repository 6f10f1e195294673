#pragma once
// What the game flow needs of one floor of the tower. The battle floor derives from it.

#include "engine/core/Component.h"

namespace core {

class FloorInterface : public eng::Component {
 public:
  // Chooses the floor's scenery for the current tower and floor.
  virtual void SetBackground() = 0;
  // Switches the left wall (col_Wall) and the right wall (col_RightWall) colliders.
  virtual void SetWallCollidersEnabled(bool enabled) = 0;
  // The tower's top floor, the boss floor.
  virtual bool IsTopFloor() const = 0;
};

}  // namespace core
