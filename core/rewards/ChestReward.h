#pragma once
// One chest on the chest screen. The screen creates it from its kind's template, tells it its
// code (SetChest) and taps it (Open). The first tap takes the chest's code out of the chest
// list, rolls every reward it holds and grants them all at once; each tap then hands one
// reward to the screen, and the tap after the last returns false.

#include <deque>
#include <memory>

#include "core/Draws.h"
#include "core/QuestList.h"
#include "core/items/RewardQueue.h"
#include "core/rewards/ChestTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"

namespace core {

class ChestReward : public eng::Component {
 public:
  explicit ChestReward(ChestTemplate settings = {});

  // Decodes the code and prunes what the chest holds (weapon count, shield or armour, gold
  // skulls, epic weapon, key).
  void SetChest(int chestCode);
  // One tap. True: a reward was handed to the screen; false: nothing was left.
  bool Open();
  // Slides the chest to a world position over half a second.
  void Move(eng::Vec3 targetPos);

  // The next reward kind; a listed WEAPON yields weaponCount weapons before the next kind.
  REWARD_TYPE GetRewardType();
  // Rolls and grants the next reward and queues it.
  void GetItem();

  // Uses these draws instead of the world's random source (tests script them).
  void SetDraws(Draws* d) { draws_ = d; }

  ChestTemplate settings;
  int code = 0;       // the chest's own code in the chest list
  int itemLevel = 0;  // L: weapons inside get level L + 1
  int weaponCount = 1;
  bool isOpened = false;
  bool isBoss = false, isHigh = false;  // decoded from the code; no roll reads them
  int openedWeaponCount = 0;            // weapons handed out beyond the first
  std::deque<RewardQueue> queue_Reward;

 private:
  Draws& draws();
  ITEM_GRADE DrawGrade(const std::array<float, kCardGradeCount>& thresholds);
  float KeyChance();
  void RollWeapon(RewardQueue& rq);
  void RollEpicWeapon(RewardQueue& rq);
  void RollCard(RewardQueue& rq, ITEM_TYPE type);
  void AddDeed(QUEST_LIST deed, int amount);
  eng::Sequence MoveRoutine(eng::Vec3 target);

  Draws* draws_ = nullptr;
  std::unique_ptr<Draws> worldDraws_;
  eng::SequenceHandle moveHandle_;
};

}  // namespace core
