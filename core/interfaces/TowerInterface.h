#pragma once
// What the game flow and the hero need of the tower: its floor objects (arrFloor), the advance
// of its ring, the floors' bottom scenery and the white screen flash. The battle tower derives
// from it.

#include <cstddef>

#include "core/interfaces/FloorInterface.h"
#include "engine/core/Component.h"

namespace core {

class TowerInterface : public eng::Component {
 public:
  virtual std::size_t FloorObjectCount() const = 0;
  // arrFloor[index]; nullptr past the end.
  virtual FloorInterface* FloorObject(std::size_t index) const = 0;
  // Advances after GameManager.floorCount rose; the floor to fight on next, or nullptr when
  // the climb is over.
  virtual FloorInterface* SetNextFloor() = 0;
  // After `delay` seconds (none when <= 0) shows or hides every floor's bottom scenery.
  virtual void SetFloorBottomSpriteLayer(bool isShow, float delay) = 0;
  // Switches on the white screen blind (obj_BlindWhite), the flash of a revival.
  virtual void ShowWhiteBlind() = 0;
};

}  // namespace core
