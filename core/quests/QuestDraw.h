#pragma once
// The draws of the daily quests: which quest a slot gets and its target.

#include <optional>
#include <span>
#include <vector>

#include "core/Draws.h"
#include "core/quests/Quest.h"

namespace core {

// A drawn target raised one step by the quest's smallest target: to the next multiple of 100
// (minCount >= 100), of 10 (11..99) or of 5 (5..10); an exact multiple moves up one step too.
// Targets of quests with minCount <= 4 stand.
int StepUpNeedCount(int needCount, int minCount);

// A target drawn uniformly from minCount..maxCount, then stepped up.
int DrawNeedCount(const Quest& quest, Draws& draws);

// The entries of `list` a slot may take: the tower requirement met (when `towerRule`) and not
// in `taken`.
std::vector<int> QuestCandidates(std::span<const Quest> list, int lastTowerCount,
                                 std::span<const int> taken, bool towerRule = true);

// One of `candidates`, uniformly; nothing when there is none.
std::optional<int> PickQuest(std::span<const int> candidates, Draws& draws);

}  // namespace core
