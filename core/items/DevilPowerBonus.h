#pragma once
// The devil-power bonus of the PvP trophies. Trophy i is earned at a PvP score of
// 600 x (i + 1) (the stored flag "PvP_Reward_{0}" with that score) and adds its bonus share of
// the devil power. The PvP track awards five trophies; the sixth entry is kept for the table's
// shape and is never earned.

#include <array>

#include "core/Prefs.h"

namespace core {

inline constexpr std::array<float, 6> kTrophyBonusDevil{0.02f, 0.03f, 0.04f, 0.06f, 0.08f, 0.1f};
inline constexpr int kAwardedTrophyCount = 5;
constexpr int TrophyScore(int i) {
  return 600 * (i + 1);
}

// The sum of the bonuses of every earned trophy.
float GetBonusDevilPower(const Prefs& prefs);

}  // namespace core
