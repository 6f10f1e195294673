/*
 * Turns the slots and counters into one text and back. Save writes it; Load decodes it, keeps the
 * valid slots, redraws the others and writes the text again only if something had to be repaired.
 * A text that cannot be decoded leads to a full new draw instead. The taken flags live under their
 * own keys, so readRewardFlags fetches them separately.
 */
#include "core/quests/QuestManager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/ListCodec.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "engine/core/Log.h"
#include "engine/util/Format.h"

// The stored text of the daily quests, "QuestData", and its repair.

namespace core {

// --- Store ------------------------------------------------------------------------------------

void QuestManager::Save() {
  if (isInert() || arrCurrentQuest.size() != kSlotCount) return;
  prefs().set(keys::QuestData, encodeCurrent());
  dirty_ = false;
  lastSave_ = realNow();
}

std::string QuestManager::encodeCurrent() const {
  lists::QuestText text;
  for (const CurrentQuest& q : arrCurrentQuest)
    text.slots.push_back({q.questNum, q.needCount});
  text.counters = arrCurrentCount.arrCount;
  return lists::encodeQuestText(text);
}

void QuestManager::Load() {
  if (isInert()) return;
  const std::string stored = prefs().get(keys::QuestData);
  const std::optional<lists::QuestText> text = lists::decodeQuestText(stored, kSlotCount);
  if (!text) {
    if (!stored.empty())
      eng::log::warning("QuestManager: \"QuestData\" \"{}\" is unreadable; drawing new quests",
                        stored);
    SetDailyQuest();
    return;
  }
  readRewardFlags();
  const int listSize = static_cast<int>(arrQuest.size());
  std::vector<std::string> repairs;
  std::vector<int> redraw;
  // -1 marks a slot that has no valid quest yet; an accepted quest number is never negative.
  arrCurrentQuest.assign(kSlotCount, CurrentQuest{-1, 0});
  for (int i = 0; i < kSlotCount; ++i) {
    const lists::QuestSlot& s = text->slots[static_cast<std::size_t>(i)];
    // Only earlier slots are compared, so the first holder of a quest keeps it: with quests 4, 4,
    // 2 slot 1 is redrawn.
    const bool duplicate =
        std::any_of(arrCurrentQuest.begin(), arrCurrentQuest.begin() + i,
                    [&](const CurrentQuest& q) { return q.questNum == s.questNum; });
    if (s.questNum < 0 || s.questNum >= listSize || s.needCount < 1 || duplicate) {
      repairs.push_back(eng::format("slot {0} ({1}|{2})", i, s.questNum, s.needCount));
      redraw.push_back(i);
      continue;
    }
    arrCurrentQuest[static_cast<std::size_t>(i)] = {s.questNum, s.needCount};
  }
  if (text->counters.size() != arrQuest.size())
    repairs.push_back(eng::format("{0} counters for {1} quests", text->counters.size(), listSize));
  // If the list grew, the new quests start at 0; if it shrank, the surplus counters are dropped.
  for (int i = 0; i < listSize; ++i) {
    const auto at = static_cast<std::size_t>(i);
    arrCurrentCount[i] = at < text->counters.size() ? text->counters[at] : 0;
  }
  Prefs p = prefs();
  // Redrawing waits until every slot has been checked, so that questsHeld sees all the quests that
  // are kept.
  for (int slot : redraw) {
    const int questNum = drawQuestFor(slot, questsHeld(slot), true).value_or(0);
    drawSlot(slot, questNum);
    // The new quest starts from nothing, so deeds counted earlier under its number do not complete
    // it at once.
    arrCurrentCount[questNum] = 0;
    p.set(keys::QuestReseted(slot), false);
    p.set(keys::GettedQuestReward(slot), false);
    rewardTaken_[static_cast<std::size_t>(slot)] = false;
  }
  // What the text held that does not read back the same (counters that are not numbers) was
  // repaired too.
  if (repairs.empty() && encodeCurrent() != stored) repairs.emplace_back("unreadable counters");
  if (!repairs.empty()) {
    std::string what;
    for (const std::string& r : repairs)
      what += (what.empty() ? "" : ", ") + r;
    eng::log::warning("QuestManager: repaired \"QuestData\" \"{}\": {}", stored, what);
    Save();
  } else {
    // The counters just loaded match the stored text, so no save is due.
    dirty_ = false;
  }
  logQuests("kept");
  SetRedPoint();
}

void QuestManager::readRewardFlags() {
  Prefs p = prefs();
  for (int i = 0; i <= kBonusSlot; ++i)
    rewardTaken_[static_cast<std::size_t>(i)] = p.get(keys::GettedQuestReward(i));
}

}  // namespace core
