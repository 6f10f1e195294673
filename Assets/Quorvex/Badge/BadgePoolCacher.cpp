/*
 * Stores the badge pool as numbered preference keys and reads it back. Both directions build their
 * keys with keyOf() and clamp the stored length to 0..MAX_CACHED, so a damaged length cannot drive
 * a loop out of range. Saving replaces the earlier pool in one transaction, and loading stops at
 * the first gap.
 */
#include "Badge/BadgePoolCacher.h"

#include <algorithm>

#include "Promotion/PromotionData.h"
#include "Utilities/Logger.h"
#include "engine/prefs/PrefStore.h"

namespace Quorvex {

std::string BadgePoolCacher::keyOf(std::string_view prefix, int index) {
  return std::string(prefix) + std::to_string(index);
}

bool BadgePoolCacher::save(eng::PrefStore& store) {
  return save(store, PromotionData::badgePool);
}

bool BadgePoolCacher::save(eng::PrefStore& store, const std::vector<BadgeData>& pool) {
  const int n = static_cast<int>(std::min<std::size_t>(pool.size(), MAX_CACHED));
  const bool ok = store.transaction([&](eng::PrefStore& s) {
    // The old length has to be read before the next line overwrites it, because the clean-up loop
    // below needs it.
    const int old = std::clamp(s.getInt(PREF_POOL_LENGTH, 0), 0, MAX_CACHED);
    s.setInt(PREF_POOL_LENGTH, n);
    for (int i = 0; i < n; ++i) {
      const BadgeData& b = pool[static_cast<std::size_t>(i)];
      s.setInt(keyOf(PREF_BADGE_GAME_ID, i), b.gameId);
      s.setString(keyOf(PREF_BADGE_ICON_URL, i), b.iconUrl);
      s.setString(keyOf(PREF_BADGE_STORE_URL, i), b.storeUrl);
    }
    // Removes the tail of a longer earlier pool: with 5 entries before and 3 now, the keys
    // numbered 3 and 4 go. When the pool has not shrunk the loop does nothing.
    for (int i = n; i < old; ++i)
      for (const std::string_view p :
           {PREF_BADGE_GAME_ID, PREF_BADGE_ICON_URL, PREF_BADGE_STORE_URL})
        s.deleteKey(keyOf(p, i));
  });
  if (!ok) Logger::error("Save badge pool FAIL.");
  return ok;
}

std::vector<BadgeData> BadgePoolCacher::load(eng::PrefStore& store) {
  const int n = std::clamp(store.getInt(PREF_POOL_LENGTH, 0), 0, MAX_CACHED);
  std::vector<BadgeData> pool;
  for (int i = 0; i < n; ++i) {
    const std::string id = keyOf(PREF_BADGE_GAME_ID, i);
    const std::string icon = keyOf(PREF_BADGE_ICON_URL, i);
    const std::string market = keyOf(PREF_BADGE_STORE_URL, i);
    // Ends the pool instead of skipping the entry, so the result is an unbroken run from 0.
    if (!store.hasKey(id) || !store.hasKey(icon) || !store.hasKey(market)) break;
    pool.push_back({store.getInt(id, Constants::VALUE_INT_NULL), store.getString(icon),
                    store.getString(market)});
  }
  return pool;
}

}  // namespace Quorvex
