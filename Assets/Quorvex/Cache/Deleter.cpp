/*
 * Clears the chosen stores on creation; the flags are independent, and a world without preferences
 * is skipped.
 */
#include "Cache/Deleter.h"

#include "Cache/CacheFolder.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"

namespace Quorvex {

void Deleter::onCreate() {
  if (playerPref)
    if (eng::PrefStore* prefs = world().prefs()) prefs->deleteAll();
  if (imageCache) CacheFolder::deleteAll();
}

}  // namespace Quorvex
