/*
 * Decides when a daily quest's reward is due and pays it. GetReward asks IsRewardDue first, pays
 * through the game flow or GrantFreeWeaponBox, and marks the slot taken only after that, in memory
 * and in the preferences. The bonus depends on the flags of the three quest slots, so it comes due
 * only once those are taken.
 */
#include "core/quests/QuestManager.h"

#include <string>

#include "core/GameManager.h"
#include "core/JsonManager.h"
#include "core/Money.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "core/interfaces/CurrencyDisplay.h"
#include "core/interfaces/FindInterface.h"
#include "core/interfaces/PopupMessages.h"
#include "core/quests/WeaponBoxReward.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

// The rewards of the daily quests.

namespace core {

// --- Rewards ----------------------------------------------------------------------------------

bool QuestManager::IsRewardDue(int slot) const {
  if (isInert() || arrCurrentQuest.size() != kSlotCount) return false;
  // The bonus has no quest of its own, so it is answered before the checks that look at a slot's
  // quest.
  if (slot == kBonusSlot)
    return isAllQuestComplete() && rewardTaken_[0] && rewardTaken_[1] && rewardTaken_[2] &&
           !rewardTaken_[kBonusSlot];
  return hasSlot(slot) && isComplete(slot) && !rewardTaken_[static_cast<std::size_t>(slot)];
}

bool QuestManager::GetReward(int slot) {
  if (!IsRewardDue(slot)) return false;
  GameManager* gm = GameManager::instance();
  const REWARD_TYPE kind = slot == kBonusSlot ? REWARD_TYPE::GOLD_SKULL : rewardType(slot);
  const int amount = slot == kBonusSlot ? kBonusGoldSkulls : rewardCount(slot);
  const bool paysSkulls = kind == REWARD_TYPE::GOLD_SKULL || kind == REWARD_TYPE::NORMAL_SKULL;
  // Checked before anything is paid: returning here leaves the flag unset, so the slot stays due.
  if (paysSkulls && !gm) {
    eng::log::warning("QuestManager: no game flow to pay the reward of slot {}", slot);
    return false;
  }
  CurrencyDisplay* display = findInterface<CurrencyDisplay>(world());
  if (kind == REWARD_TYPE::GOLD_SKULL) {
    gm->AddGoldSkull(amount);
    if (display) display->ShowGoldSkullEffect(MONEY::GOLDSKULL, amount);
    // Reward skulls count as a deed too: a gold skull quest at 25 of 30 is completed by a reward
    // of 10. The bonus is left out.
    if (slot != kBonusSlot) AddCount(QUEST_LIST::GET_GOLDSKULL, amount);
  } else if (kind == REWARD_TYPE::NORMAL_SKULL) {
    gm->AddSkull(amount);
    if (display) display->ShowGoldSkullEffect(MONEY::SKULL, amount);
    AddCount(QUEST_LIST::COLLECT_SKULL, amount);
  } else if (kind == REWARD_TYPE::WEAPON) {
    if (!GrantFreeWeaponBox(world())) return false;
    JsonManager* texts = JsonManager::instance();
    const std::string message =
        texts ? texts->GetLanguageText("AD_BOX_MESSAGE") : std::string("AD_BOX_MESSAGE");
    if (PopupMessages* popup = findInterface<PopupMessages>(world()))
      popup->ShowPopupMessage(message);
    else
      eng::log::debug("QuestManager: no popup for \"{}\"", message);
  }
  rewardTaken_[static_cast<std::size_t>(slot)] = true;
  prefs().set(keys::GettedQuestReward(slot), true);
  Save();
  // AddCount refreshed the dot while this slot still counted as due, so it is refreshed again
  // after the flag.
  SetRedPoint();
  return true;
}

}  // namespace core
