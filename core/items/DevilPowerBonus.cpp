/*
 * Adds the bonus of each awarded trophy whose stored flag is set; the first two together give
 * 0.05.
 */
#include "core/items/DevilPowerBonus.h"

#include "core/PrefKeys.h"

namespace core {

float GetBonusDevilPower(const Prefs& prefs) {
  float sum = 0;
  for (int i = 0; i < kAwardedTrophyCount; ++i)
    if (prefs.get(keys::PvP_Reward(TrophyScore(i))))
      sum += kTrophyBonusDevil[static_cast<std::size_t>(i)];
  return sum;
}

}  // namespace core
