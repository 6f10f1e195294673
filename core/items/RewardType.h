#pragma once
// What a chest reward or a quest reward is.

namespace core {

enum class REWARD_TYPE {
  NONE,
  WEAPON,
  NORMAL_SKULL,
  GOLD_SKULL,
  SOUL,
  SHIELD,
  ARMOR,
  EPIC_WEAPON,
  COSTUME,
  KEY
};

inline constexpr int kRewardTypeCount = 10;

}  // namespace core
