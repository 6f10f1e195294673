/*
 * Runs the daily quests: counts deeds, draws and exchanges quests, and answers which are complete
 * and whether the red dot shows. onCreate either draws a new day's quests or loads the stored
 * ones. AddCount changes a counter through set, which marks the state dirty and refreshes the dot;
 * onUpdate later saves it, while a pause, a draw or an exchange saves at once. Counters and
 * arrQuest are both indexed by quest number, whereas arrCurrentQuest is indexed by slot.
 */
#include "core/quests/QuestManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/Draws.h"
#include "core/JsonManager.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "core/quests/QuestDraw.h"
#include "core/save/SaveLoadManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/util/DateTime.h"
#include "engine/util/Format.h"

namespace core {
namespace {

// Takes 64 bits so that a sum too large for int can be brought back into range instead of
// overflowing.
int clampCount(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// --- Counters ---------------------------------------------------------------------------------

int QuestManager::arrCurrentCountClass::get(int index) const {
  if (index < 0 || index >= Length()) return 0;
  return arrCount[static_cast<std::size_t>(index)];
}

void QuestManager::arrCurrentCountClass::set(int index, int value) {
  // A deed with no counter is dropped with a debug line, and get reads it as 0.
  if (index < 0 || index >= Length()) {
    eng::log::debug("QuestManager: no counter {}", index);
    return;
  }
  arrCount[static_cast<std::size_t>(index)] = std::max(0, value);
  // The manager's constructor sets owner_; without an owner only the value is stored.
  if (owner_) {
    owner_->dirty_ = true;
    owner_->SetRedPoint();
  }
}

void QuestManager::AddCount(QUEST_LIST deed, int amount) {
  if (isInert()) return;
  const int index = static_cast<int>(deed);
  // The sum is formed in 64 bits: a counter at 2,147,483,647 plus 1 stays at that maximum, and a
  // negative amount stops at 0.
  arrCurrentCount.set(index, clampCount(std::int64_t{arrCurrentCount.get(index)} + amount));
}

// --- Life -------------------------------------------------------------------------------------

QuestManager::QuestManager(std::optional<std::vector<Quest>> quests) {
  if (quests) arrQuest = std::move(*quests);
  arrCurrentCount.owner_ = this;
}

void QuestManager::onCreate() {
  // A manager that cannot claim the instance returns before it sizes counters or subscribes to
  // pauses.
  if (!instance_.claim(*this)) return;
  if (isInert()) {
    eng::log::warning("QuestManager: no quest list; the daily quests are off");
    return;
  }
  // One counter per list entry, sized before the draw below, because SetDailyQuest only fills the
  // counters that exist.
  arrCurrentCount.arrCount.assign(arrQuest.size(), 0);
  world().applicationPaused.add(*this, [this](bool paused) {
    if (paused) Save();
  });

  Prefs p = prefs();
  const eng::DateTime reset = p.get(keys::QuestResetTime);
  const eng::DateTime now = world().now();
  // The has test keeps a first run, with no reset day stored, out of the log.
  if (reset.isMin() && p.has(keys::QuestResetTime.name))
    eng::log::info("QuestManager: \"QuestResetTime\" \"{}\" is not a date; drawing new quests",
                   p.store().getString(keys::QuestResetTime.name, ""));
  // Calendar days, not hours: a new date renews the quests whatever the clock changes between.
  if (reset.isMin() || eng::daysBetween(reset, now) >= 1) {
    // The day is marked once its quests are stored, so a stop between the two draws again.
    SetDailyQuest();
    p.setDay(keys::QuestResetTime, now);
  } else {
    Load();
  }
  SetRedPoint();
}

void QuestManager::onUpdate() {
  // Batches counter changes: a dirty state waits until kSaveInterval has passed since lastSave_
  // instead of being saved at each change.
  if (dirty_ && realNow() - lastSave_ >= kSaveInterval) Save();
}

void QuestManager::onDestroy() {
  // A manager that does not hold the instance must neither save over the holder's state nor
  // release its claim.
  if (instance_.get() != this) return;
  if (dirty_) Save();
  instance_.release(*this);
}

void QuestManager::onQuit() {
  // A restore was just written and "Main" has not reloaded yet: keep what it wrote.
  if (SaveLoadManager::isReloadPending()) return;
  Save();
}

Prefs QuestManager::prefs() {
  return store_.prefs(world());
}

// Monotonic, so changing the device's date neither delays nor hastens a save.
double QuestManager::realNow() const {
  return world().clock().monotonicSeconds();
}

int QuestManager::lastTowerCount() {
  return prefs().get(keys::LastTowerCount);
}

// --- Draws ------------------------------------------------------------------------------------

std::vector<int> QuestManager::questsHeld(int except) const {
  // Passing a slot leaves out that slot's own quest; -1 matches no slot and so collects every held
  // quest.
  std::vector<int> held;
  for (std::size_t i = 0; i < arrCurrentQuest.size(); ++i)
    if (static_cast<int>(i) != except) held.push_back(arrCurrentQuest[i].questNum);
  return held;
}

// Gives an index into arrQuest. With allowAnyTower the tower rule is dropped when it leaves no
// candidate, but the taken quests stay excluded, so a short list can still yield nothing.
std::optional<int> QuestManager::drawQuestFor(int slot, std::span<const int> taken,
                                              bool allowAnyTower) {
  WorldDraws draws(world().random());
  const int tower = lastTowerCount();
  std::vector<int> candidates = QuestCandidates(arrQuest, tower, taken);
  if (candidates.empty() && allowAnyTower) {
    eng::log::error(
        "QuestManager: too few quests for \"LastTowerCount\" {}; slot {} is drawn from any "
        "tower",
        tower, slot);
    candidates = QuestCandidates(arrQuest, tower, taken, false);
  }
  return PickQuest(candidates, draws);
}

// Sets the quest and its target only; resetting the counter and saving are left to the caller.
// Both arguments must be valid indices.
void QuestManager::drawSlot(int slot, int questNum) {
  WorldDraws draws(world().random());
  CurrentQuest& q = arrCurrentQuest[static_cast<std::size_t>(slot)];
  q.questNum = questNum;
  q.needCount = DrawNeedCount(arrQuest[static_cast<std::size_t>(questNum)], draws);
}

void QuestManager::SetDailyQuest() {
  if (isInert()) return;
  // Slots not drawn yet hold no quest, so they block none.
  arrCurrentQuest.assign(kSlotCount, CurrentQuest{-1, 0});
  Prefs p = prefs();
  // questsHeld(i) sees the slots drawn earlier in this loop, which keeps the quests distinct while
  // the list lasts. With a two-entry list, slot 2 finds none left and takes 2 % 2 = 0.
  for (int i = 0; i < kSlotCount; ++i) {
    // A list shorter than three quests repeats one rather than leave a slot empty.
    const int questNum =
        drawQuestFor(i, questsHeld(i), true).value_or(i % static_cast<int>(arrQuest.size()));
    drawSlot(i, questNum);
    p.set(keys::QuestReseted(i), false);
    p.set(keys::GettedQuestReward(i), false);
  }
  p.set(keys::GettedQuestReward(kBonusSlot), false);
  rewardTaken_.fill(false);
  // Filled directly, since set would refresh the dot for each counter; SetRedPoint runs once at
  // the end.
  std::fill(arrCurrentCount.arrCount.begin(), arrCurrentCount.arrCount.end(), 0);
  Save();
  logQuests("drawn");
  SetRedPoint();
}

bool QuestManager::ChangeQuest(int slot) {
  if (isInert() || !hasSlot(slot)) return false;
  // The exchanged quest is excluded too.
  const std::optional<int> next = drawQuestFor(slot, questsHeld(-1), false);
  // Nothing has changed up to here, so a refused exchange keeps the quest, its target and its
  // counter.
  if (!next) {
    eng::log::warning("QuestManager: no other quest to exchange slot {} for", slot);
    return false;
  }
  // Must come before drawSlot, which overwrites questNum. The new quest's counter is cleared as
  // well, because AddCount counts deeds whether or not a slot holds their quest, and earlier ones
  // would otherwise advance it.
  arrCurrentCount[arrCurrentQuest[static_cast<std::size_t>(slot)].questNum] = 0;
  drawSlot(slot, *next);
  arrCurrentCount[*next] = 0;
  prefs().set(keys::QuestReseted(slot), true);
  Save();
  return true;
}

// --- Red dot and questions --------------------------------------------------------------------

void QuestManager::SetRedPoint() {
  bool show = false;
  if (arrCurrentQuest.size() == kSlotCount) {
    for (int i = 0; i < kSlotCount && !show; ++i)
      show = isComplete(i) && !rewardTaken_[static_cast<std::size_t>(i)];
    // The bonus has its own flag in rewardTaken_ beside those of the slots, and lights the dot
    // only once all quests are complete.
    if (!show) show = isAllQuestComplete() && !rewardTaken_[kBonusSlot];
  }
  // Kept even when there is no dot object to switch.
  redPointShown_ = show;
  if (eng::GameObject* dot = obj_RedPoint.get()) dot->setActive(show);
}

bool QuestManager::hasSlot(int slot) const {
  return slot >= 0 && slot < static_cast<int>(arrCurrentQuest.size());
}

// Null for a missing slot or a questNum outside the list, such as the -1 of a slot not drawn yet.
// The pointer leads into arrQuest and must not outlive it.
const Quest* QuestManager::questOf(int slot) const {
  if (!hasSlot(slot)) return nullptr;
  const int n = arrCurrentQuest[static_cast<std::size_t>(slot)].questNum;
  if (n < 0 || n >= static_cast<int>(arrQuest.size())) return nullptr;
  return &arrQuest[static_cast<std::size_t>(n)];
}

bool QuestManager::isComplete(int slot) const {
  // questOf covers both a bad slot and an undrawn quest, so the lines below can index without
  // further tests.
  if (!questOf(slot) || arrCurrentCount.Length() == 0) return false;
  const CurrentQuest& q = arrCurrentQuest[static_cast<std::size_t>(slot)];
  return arrCurrentCount[q.questNum] >= q.needCount;
}

bool QuestManager::isAllQuestComplete() const {
  return arrCurrentQuest.size() == kSlotCount && completedCount() == kSlotCount;
}

int QuestManager::completedCount() const {
  int n = 0;
  for (int i = 0; i < static_cast<int>(arrCurrentQuest.size()); ++i)
    if (isComplete(i)) ++n;
  return n;
}

int QuestManager::rewardCount(int slot) const {
  const Quest* q = questOf(slot);
  return q ? q->rewardCount : 0;
}

REWARD_TYPE QuestManager::rewardType(int slot) const {
  const Quest* q = questOf(slot);
  return q ? q->rewardType : REWARD_TYPE::NONE;
}

std::string QuestManager::text(int slot) const {
  const Quest* q = questOf(slot);
  if (!q) return {};
  // Without a JsonManager the language key itself is returned in place of the text.
  JsonManager* texts = JsonManager::instance();
  return texts ? texts->GetLanguageText(lang::DataKey{q->name}) : q->name;
}

void QuestManager::logQuests(std::string_view what) const {
  std::string quests, counters;
  for (const CurrentQuest& q : arrCurrentQuest) {
    quests += eng::format("{0}{1}/{2}", quests.empty() ? "" : ", ", q.questNum, q.needCount);
    counters += eng::format("{0}{1}", counters.empty() ? "" : ", ", arrCurrentCount[q.questNum]);
  }
  eng::log::info("Daily quests {}: {} (counters {})", what, quests, counters);
}

}  // namespace core
