/*
 * Destroys the manager's whole object, including other components on it.
 */
#include "core/ManagerInstance.h"

#include "engine/core/World.h"

namespace core {

void removeSecondManager(eng::Component& manager) {
  manager.world().destroy(manager.gameObject());
}

}  // namespace core
