/*
 * Logs the object's name and world position at debug level when it starts.
 */
#include "battle/ShowWorldPosition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace battle {

void ShowWorldPosition::onStart() {
  const eng::Vec3 at = transform().position();
  eng::log::debug("{}: world position ({}, {}, {})", name(), at.x, at.y, at.z);
}

}  // namespace battle
