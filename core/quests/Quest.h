#pragma once
// One entry of the quest list: the quest of one deed, entry i being the deed of QUEST_LIST
// value i.

#include <string>

#include "core/items/RewardType.h"

namespace core {

struct Quest {
  std::string name;  // language key of the quest's description
  int minCount = 1;  // smallest target
  int maxCount = 5;  // largest target
  REWARD_TYPE rewardType = REWARD_TYPE::NONE;
  int rewardCount = 0;
  // Drawn only when "LastTowerCount" is at least this.
  int needTowerCount = 0;
};

}  // namespace core
