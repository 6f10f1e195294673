#pragma once
// Reads of the player's switches from the world's preference store; without a store a
// switch reads as its default.

#include "core/PrefKey.h"
#include "core/Prefs.h"
#include "engine/core/World.h"

namespace hero {

inline bool readPref(const eng::World& world, const core::BoolKey& key) {
  if (eng::PrefStore* store = world.prefs()) return core::Prefs(*store).get(key);
  return key.def;
}

inline int readPref(const eng::World& world, const core::IntKey& key) {
  if (eng::PrefStore* store = world.prefs()) return core::Prefs(*store).get(key);
  return key.def;
}

}  // namespace hero
