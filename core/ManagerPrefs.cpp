/*
 * Asks the world for its store on each call and otherwise lends one NullPrefStore owned here.
 */
#include "core/ManagerPrefs.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace core {

bool ManagerPrefs::available(const eng::World& world) {
  if (world.prefs()) return true;
  // none_ also marks that the error was logged.
  if (!none_) {
    eng::log::error("{}: no preference store; progress is not kept", owner_);
    none_ = std::make_unique<eng::NullPrefStore>();
  }
  return false;
}

eng::PrefStore& ManagerPrefs::store(const eng::World& world) {
  if (eng::PrefStore* p = world.prefs()) return *p;
  available(world);  // logs the first miss and makes the stand-in
  return *none_;
}

}  // namespace core
