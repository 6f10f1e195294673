#pragma once
// Keeps the badge pool in the preference store, so a badge can show before the access data
// arrives: the length, then one set of entries per badge, numbered from 0, written in one
// transaction. The same key names are listed with the game's preferences.

#include <string>
#include <string_view>
#include <vector>

#include "Promotion/CrossPromotionData.h"

namespace eng {
class PrefStore;
}

namespace Quorvex {

class BadgePoolCacher {
 public:
  static constexpr std::string_view PREF_POOL_LENGTH = "quorvexBadgePoolLength";
  static constexpr std::string_view PREF_BADGE_GAME_ID = "quorvexBadgeGameId";
  static constexpr std::string_view PREF_BADGE_ICON_URL = "quorvexBadgeIconUrl";
  static constexpr std::string_view PREF_BADGE_STORE_URL = "quorvexBadgeStoreUrl";
  static constexpr int MAX_CACHED = 50;

  // Writes PromotionData::badgePool (its first 50 entries) and drops entries of a longer
  // earlier pool. False when the store could not commit (the old pool stays).
  static bool save(eng::PrefStore& store);
  static bool save(eng::PrefStore& store, const std::vector<BadgeData>& pool);
  // The cached pool, up to the first entry that is not fully stored.
  static std::vector<BadgeData> load(eng::PrefStore& store);

  static std::string keyOf(std::string_view prefix, int index);
};

}  // namespace Quorvex
