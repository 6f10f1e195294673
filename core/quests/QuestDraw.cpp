/*
 * Chooses quests and their targets: QuestCandidates filters the list down to allowed indices,
 * PickQuest draws one of them, and DrawNeedCount draws a target and steps it up.
 */
#include "core/quests/QuestDraw.h"

#include <algorithm>

namespace core {

int StepUpNeedCount(int needCount, int minCount) {
  int step = 0;
  if (minCount >= 100)
    step = 100;
  else if (minCount >= 11)
    step = 10;
  else if (minCount >= 5)
    step = 5;
  if (step == 0) return needCount;
  // With step 10, a draw of 23 becomes 23 - 3 + 10 = 30 and a draw of 30 becomes 40, so the target
  // can exceed the quest's maxCount.
  return needCount - needCount % step + step;
}

int DrawNeedCount(const Quest& quest, Draws& draws) {
  return StepUpNeedCount(draws.rangeInt(quest.minCount, quest.maxCount), quest.minCount);
}

std::vector<int> QuestCandidates(std::span<const Quest> list, int lastTowerCount,
                                 std::span<const int> taken, bool towerRule) {
  std::vector<int> out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const int index = static_cast<int>(i);
    if (towerRule && lastTowerCount < list[i].needTowerCount) continue;
    if (std::find(taken.begin(), taken.end(), index) != taken.end()) continue;
    out.push_back(index);
  }
  return out;
}

std::optional<int> PickQuest(std::span<const int> candidates, Draws& draws) {
  if (candidates.empty()) return std::nullopt;
  // The draw includes both ends, so the upper bound is the last index.
  const int last = static_cast<int>(candidates.size()) - 1;
  return candidates[static_cast<std::size_t>(draws.rangeInt(0, last))];
}

}  // namespace core
