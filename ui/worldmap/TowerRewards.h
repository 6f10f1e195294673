#pragma once
// The reward track of the world map: five rewards a tower for reaching floors 20, 40, 60, 80
// and 100, and the texts that announce them.

#include <array>
#include <string>
#include <string_view>

namespace ui {

enum class TOWER_REWARD { ARMOR, SHIELD, GOLDSKULL, SKULL, SOUL, WEAPON, WEAPON_HIGH };

struct TowerReward {
  TOWER_REWARD type = TOWER_REWARD::SKULL;
  int count = 0;
};

inline constexpr int kRewardSlots = 5;
inline constexpr int kRewardTowers = 5;
using TowerRewardTable = std::array<TowerReward, kRewardSlots * kRewardTowers>;

// Tower by tower (index tower x 5 + slot).
const TowerRewardTable& DefaultTowerRewards();

// The floor (within the tower) that slot 0..4 is claimed at: 20, 40, 60, 80, 100.
constexpr int RewardFloor(int slot) {
  return 20 * slot + 20;
}

// A count text of the message: every "1" replaced by n when n is more than 1.
std::string CountedMessage(std::string_view text, int n);

}  // namespace ui
