#pragma once
// What the game flow needs of the tower: its floor objects (arrFloor) and the advance of
// its ring. The battle tower derives from it.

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
};

}  // namespace core
