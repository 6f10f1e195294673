/*
 * Turns a chest code and a template into rewards. SetChest thins this chest's own copy of the
 * template list, so it has to run before the first Open. That first tap drains the list through
 * GetItem, which rolls one reward, grants it to the game or the inventory and queues a record of
 * it. Later taps only take records off the queue for the screen, so closing the screen halfway
 * loses no reward. Chance goes through draws(), and the order of the draws matters to anyone who
 * scripts them.
 */
#include "core/rewards/ChestReward.h"

#include <algorithm>

#include "core/CurrencyReport.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "core/SoundManager.h"
#include "core/interfaces/FindInterface.h"
#include "core/interfaces/QuestCounters.h"
#include "core/interfaces/TutorialState.h"
#include "core/inventory/InventoryManager.h"
#include "core/items/ChestCode.h"
#include "core/items/WeaponForge.h"
#include "core/items/WeaponTuningSource.h"
#include "core/rewards/ChestLook.h"
#include "core/rewards/ChestScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"

namespace core {
namespace {

// While fewer keys than this came from chests, keys are five times as likely.
constexpr int kEarlyKeys = 5;
// With the default rate_Key of 0.05, a chest keeps its key with a chance of 0.25 until five have
// been found, then 0.05.
constexpr float kEarlyKeyBoost = 5;

bool contains(const std::vector<REWARD_TYPE>& list, REWARD_TYPE t) {
  return std::find(list.begin(), list.end(), t) != list.end();
}

void removeFirst(std::vector<REWARD_TYPE>& list, REWARD_TYPE t) {
  const auto it = std::find(list.begin(), list.end(), t);
  if (it != list.end()) list.erase(it);
}

// A world without a tutorial state counts as one where no tutorial runs.
bool tutorialRunning(const eng::World& world) {
  const TutorialState* tutorial = findInterface<TutorialState>(world);
  return tutorial && tutorial->IsTutorial();
}

}  // namespace

ChestReward::ChestReward(ChestTemplate s) : settings(std::move(s)) {}

// Draws set from outside win; otherwise a source over the world's random numbers is made on first
// use and kept for the life of the chest.
Draws& ChestReward::draws() {
  if (draws_) return *draws_;
  if (!worldDraws_) worldDraws_ = std::make_unique<WorldDraws>(random());
  return *worldDraws_;
}

// --- Decoding and pruning --------------------------------------------------------------------

void ChestReward::SetChest(int chestCode) {
  queue_Reward.clear();
  code = chestCode;
  if (chest::DecodesAsBoss(chestCode)) {
    isBoss = true;
  } else {
    isHigh = chest::DecodesAsHigh(chestCode);
  }
  itemLevel = chest::ItemLevelOf(chestCode);

  // A reference, so each removal below changes what GetRewardType later hands out.
  std::vector<REWARD_TYPE>& list = settings.listType;
  const float countDraw = draws().value();
  // The first threshold above the draw decides: with 0.5, 0.8, 1.0 and a draw of 0.6, the second
  // entry wins and the chest gives two weapons. If none is above it, weaponCount keeps its value.
  // The draw is taken even when the list of thresholds is empty.
  for (std::size_t i = 0; i < settings.listRate_WeaponCount.size(); ++i) {
    if (settings.listRate_WeaponCount[i] > countDraw) {
      weaponCount = static_cast<int>(i) + 1;
      break;
    }
  }

  // One draw settles the pair, and none is taken unless both are listed. With rate_Shield 0.3, a
  // draw of 0.2 drops the armour and a draw of 0.3 drops the shield.
  if (contains(list, REWARD_TYPE::SHIELD) && contains(list, REWARD_TYPE::ARMOR))
    removeFirst(list,
                draws().value() < settings.rate_Shield ? REWARD_TYPE::ARMOR : REWARD_TYPE::SHIELD);

  // A removal shifts the list and the walk goes on at the next position, so the entry that
  // moved into the removed one's place is not drawn for.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == REWARD_TYPE::GOLD_SKULL && draws().value() >= settings.rate_GoldSkull)
      removeFirst(list, REWARD_TYPE::GOLD_SKULL);

  if (contains(list, REWARD_TYPE::EPIC_WEAPON) && draws().value() >= settings.rate_EpicWeapon)
    removeFirst(list, REWARD_TYPE::EPIC_WEAPON);

  if (contains(list, REWARD_TYPE::KEY)) {
    eng::PrefStore* p = world().prefs();
    // The tests run left to right, so without a preference store or the Pet(5) entry the key goes
    // without a draw being used. During the tutorial the draw is used and the key is dropped
    // anyway.
    const bool keep = p && Prefs(*p).get(keys::Pet(5)) && draws().value() < KeyChance() &&
                      !tutorialRunning(world());
    if (!keep) removeFirst(list, REWARD_TYPE::KEY);
  }
}

float ChestReward::KeyChance() {
  eng::PrefStore* p = world().prefs();
  const int found = p ? Prefs(*p).get(keys::GettedKeyCount) : keys::GettedKeyCount.def;
  return found < kEarlyKeys ? kEarlyKeyBoost * settings.rate_Key : settings.rate_Key;
}

// --- Rolling -----------------------------------------------------------------------------------

REWARD_TYPE ChestReward::GetRewardType() {
  std::vector<REWARD_TYPE>& list = settings.listType;
  if (list.empty()) return REWARD_TYPE::NONE;
  const REWARD_TYPE first = list.front();
  // A weapon entry stays at the front until its last weapon. With weaponCount 3, the first two
  // calls raise the counter to 1 and 2 and leave the entry; the third finds 2 + 1 < 3 false,
  // erases it and still returns WEAPON.
  if (first == REWARD_TYPE::WEAPON && openedWeaponCount + 1 < weaponCount) {
    ++openedWeaponCount;
    return REWARD_TYPE::WEAPON;
  }
  list.erase(list.begin());
  return first;
}

// With the default weapon thresholds, a draw of 0.02 gives HELL, 0.05 LEGENDARY, 0.2 UNIQUE and
// 0.5 NORMAL. The fourth threshold is not compared, since NORMAL takes whatever is left.
ITEM_GRADE ChestReward::DrawGrade(const std::array<float, kCardGradeCount>& thresholds) {
  const float v = draws().value();
  if (v < thresholds[0]) return ITEM_GRADE::HELL;
  if (v < thresholds[1]) return ITEM_GRADE::LEGENDARY;
  if (v < thresholds[2]) return ITEM_GRADE::UNIQUE;
  return ITEM_GRADE::NORMAL;
}

void ChestReward::GetItem() {
  RewardQueue rq;
  rq.type = GetRewardType();
  GameManager* gm = GameManager::instance();
  switch (rq.type) {
    case REWARD_TYPE::WEAPON:
      RollWeapon(rq);
      break;
    case REWARD_TYPE::EPIC_WEAPON:
      RollEpicWeapon(rq);
      break;
    case REWARD_TYPE::NORMAL_SKULL:
      rq.count = draws().rangeInt(settings.minSkull, settings.maxSkull);
      if (gm) gm->AddSkull(rq.count);
      AddDeed(QUEST_LIST::COLLECT_SKULL, rq.count);
      break;
    case REWARD_TYPE::GOLD_SKULL:
      rq.count = draws().rangeInt(settings.minGoldSkull, settings.maxGoldSkull);
      if (gm) gm->AddGoldSkull(rq.count);
      AddDeed(QUEST_LIST::GET_GOLDSKULL, rq.count);
      break;
    case REWARD_TYPE::SHIELD:
      RollCard(rq, ITEM_TYPE::SHIELD);
      break;
    case REWARD_TYPE::ARMOR:
      RollCard(rq, ITEM_TYPE::ARMOR);
      break;
    case REWARD_TYPE::KEY:
      // Two separate counts go up: the keys the player holds, and the keys ever found in chests,
      // which KeyChance reads to end the early boost.
      if (gm) gm->setKey(gm->key() + 1);
      if (eng::PrefStore* p = world().prefs()) {
        const Prefs prefs(*p);
        prefs.set(keys::GettedKeyCount, prefs.get(keys::GettedKeyCount) + 1);
      }
      break;
    default:  // SOUL, COSTUME and NONE hold nothing
      return;
  }
  if (rq.type == REWARD_TYPE::SHIELD || rq.type == REWARD_TYPE::ARMOR ||
      rq.type == REWARD_TYPE::WEAPON || rq.type == REWARD_TYPE::EPIC_WEAPON) {
    // An item reward that failed to roll is not queued, so the screen never gets a card without an
    // item.
    if (!rq.item) return;  // nothing could be made
  }
  queue_Reward.push_back(std::move(rq));
}

void ChestReward::RollWeapon(RewardQueue& rq) {
  const WeaponData* templates[] = {&settings.swordData, &settings.spearData, &settings.clawData};
  const WeaponData& tpl = *templates[draws().rangeInt(0, 2)];
  const ITEM_GRADE grade = DrawGrade(settings.arrRate_WeaponGrade);
  // A NORMAL weapon has skill 0 and uses no draw for it; the other grades draw a skill from 1 to
  // 3.
  const int skill = grade != ITEM_GRADE::NORMAL ? draws().rangeInt(1, 3) : 0;
  const CriticalBases crit{settings.arrWeaponMinCriticalWithGrade,
                           settings.arrWeaponMaxCriticalWithGrade};
  Weapon w = MakeWeapon(tpl.type, grade, itemLevel + 1, CurrentWeaponTuning(), crit, draws());
  switch (tpl.type) {
    case WEAPON_TYPE::SWORD:
      w.swordSkill = static_cast<SWORD_SKILL>(skill);
      break;
    case WEAPON_TYPE::SPEAR:
      w.spearSkill = static_cast<SPEAR_SKILL>(skill);
      break;
    case WEAPON_TYPE::CLAW:
      w.clawSkill = static_cast<CLAW_SKILL>(skill);
      break;
  }
  // The clone for the screen must be taken first, because the next line moves the weapon away.
  rq.item = w.Clone();
  if (InventoryManager* inv = InventoryManager::instance()) inv->AddItem(std::move(w));
}

void ChestReward::RollEpicWeapon(RewardQueue& rq) {
  if (settings.epicData.empty()) {
    eng::log::error("ChestReward: no epic templates; the epic weapon is left out");
    return;
  }
  // Every six levels reach the next epic template, held at the last one: level 13 gives index 2,
  // but index 1 when there are only two templates.
  const int last = static_cast<int>(settings.epicData.size()) - 1;
  const WeaponData& tpl =
      settings.epicData[static_cast<std::size_t>(std::clamp(itemLevel / 6, 0, last))];
  const CriticalBases crit{settings.arrWeaponMinCriticalWithGrade,
                           settings.arrWeaponMaxCriticalWithGrade};
  Weapon w = MakeTopWeapon(tpl.type, ITEM_GRADE::EPIC, itemLevel + 1, CurrentWeaponTuning(), crit,
                           draws());
  rq.item = w.Clone();
  if (InventoryManager* inv = InventoryManager::instance()) inv->AddItem(std::move(w));
}

void ChestReward::RollCard(RewardQueue& rq, ITEM_TYPE type) {
  InventoryManager* inv = InventoryManager::instance();
  if (!inv) {
    eng::log::error("ChestReward: no inventory for a card");
    return;
  }
  if (type == ITEM_TYPE::SHIELD) {
    Shield* card = inv->GetRandomShield(DrawGrade(settings.arrRate_ArmorAndShieldGrade), draws());
    if (!card) return;
    rq.item = card->Copy();  // the screen shows the change from this state
    inv->AddShieldAndArmorCard(*card, 1);
    AddDeed(QUEST_LIST::GET_SHIELD, 1);
  } else {
    // In the tutorial the armour grade is fixed at UNIQUE and no grade draw is used; shields are
    // drawn as usual.
    const ITEM_GRADE grade = tutorialRunning(world())
                                 ? ITEM_GRADE::UNIQUE
                                 : DrawGrade(settings.arrRate_ArmorAndShieldGrade);
    Armor* card = inv->GetRandomArmor(grade, draws());
    if (!card) return;
    rq.item = card->Copy();
    inv->AddShieldAndArmorCard(*card, 1);
    AddDeed(QUEST_LIST::GET_ARMOR, 1);
  }
}

void ChestReward::AddDeed(QUEST_LIST deed, int amount) {
  if (QuestCounters* quests = findInterface<QuestCounters>(world()))
    quests->AddCount(deed, amount);
  else
    eng::log::debug("ChestReward: no quest counters for deed {}", static_cast<int>(deed));
}

// --- Opening -----------------------------------------------------------------------------------

bool ChestReward::Open() {
  if (!isOpened) {
    isOpened = true;
    InventoryManager* inv = InventoryManager::instance();
    if (!inv || !inv->RemoveChest(code))
      eng::log::warning("ChestReward: code {} was not in the chest list", code);
    if (GameManager* gm = GameManager::instance())
      ReportCurrency(world(), {MONEY::CHEST, gm->chestCount(), true, std::nullopt});
    // Ends because each GetItem either erases the front entry or uses up one of the limited extra
    // weapons.
    while (!settings.listType.empty())
      GetItem();
    AddDeed(QUEST_LIST::OPEN_CHEST, 1);
    if (chest::IsBossChest(code)) AddDeed(QUEST_LIST::OPEN_BOSS_CHEST, 1);
  }

  ChestScreen* screen = gameObject().getComponentInParent<ChestScreen>();
  if (queue_Reward.empty()) {
    if (screen) screen->CloseItem();
    return false;
  }
  // Moved out before the pop, which destroys the queue's own element.
  const RewardQueue rq = std::move(queue_Reward.front());
  queue_Reward.pop_front();
  if (screen) screen->ShowItem(rq);
  if (SoundManager* sound = SoundManager::instance()) sound->Play("ui_reward_hit");

  ChestLook* look = gameObject().getComponent<ChestLook>();
  if (queue_Reward.empty()) {
    if (look) look->BreakApart();
  } else {
    // Drawn even when the chest has no look, so the sequence of draws is the same with and without
    // one.
    const int variant = draws().rangeInt(0, 1);
    if (look) look->SetOpenTrigger(variant);
  }
  return true;
}

// --- Moving ------------------------------------------------------------------------------------

void ChestReward::Move(eng::Vec3 targetPos) {
  // An earlier slide is stopped first, or two routines would pull the chest towards different
  // targets.
  stopSequence(moveHandle_);
  moveHandle_ = startSequence(MoveRoutine(targetPos));
}

eng::Sequence ChestReward::MoveRoutine(eng::Vec3 target) {
  constexpr float kMoveTime = 0.5f;
  float elapsed = 0;
  while (elapsed < kMoveTime) {
    const eng::Vec3 p = transform().position();
    // Each frame covers a share of the remaining distance, 20% at a frame time of 0.02 s, so the
    // chest slows as it nears. The cap at 1 prevents overshooting on frames longer than 0.1 s, and
    // the last line of the routine closes the gap that remains.
    transform().setPosition(p + (target - p) * std::min(1.0f, 10.0f * time().deltaTime));
    co_await eng::wait::nextFrame();
    elapsed += time().deltaTime;
  }
  transform().setPosition(target);
}

}  // namespace core
