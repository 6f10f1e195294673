#pragma once
// The deed counters of the daily quests, as the counting code calls them. The quest manager
// implements it; callers find it in the world.

#include "core/QuestList.h"

namespace core {

class QuestCounters {
 public:
  virtual ~QuestCounters() = default;
  // Adds `amount` to the counter of `deed`.
  virtual void AddCount(QUEST_LIST deed, int amount) = 0;
};

}  // namespace core
