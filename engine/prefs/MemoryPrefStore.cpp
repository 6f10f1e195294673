/*
 * Accepts every change set without keeping a copy itself, or logs and refuses it while failure is
 * switched on.
 */
#include "engine/prefs/MemoryPrefStore.h"

#include "engine/core/Log.h"

namespace eng {

bool MemoryPrefStore::persist(const PrefChangeSet& changes) {
  if (!writesFail_) return true;
  log::error("Preference store in memory: writing {} change(s) failed; nothing was stored",
             changes.changes.size() + (changes.clearAll ? 1 : 0));
  return false;
}

}  // namespace eng
