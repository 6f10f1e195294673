#pragma once
// The daily quests and the deed counters. Every deed of the day raises its counter (through
// QuestCounters or the indexer of arrCurrentCount); three quests are drawn from the quest list
// when scene "Main" is created on a new calendar day, each with a target; a quest is complete
// once its deed's counter reaches the target, and its reward (and a bonus of 20 gold skulls once
// all three are taken) is paid once. A slot's quest may be exchanged for another.
//
// Everything lives in the text preference "QuestData" (three slots, then every counter). It is
// written by every change of the quests, on pause and quit, and at most a second after counter
// writes, so a killed process loses at most a second of deeds. Without a valid quest list the
// manager is inert: nothing is drawn, counted or written, so a stored text survives.
//
// The first manager created is `instance()`; a later one destroys its own object at once, so
// give the manager an object of its own. Main thread only.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/ManagerInstance.h"
#include "core/ManagerPrefs.h"
#include "core/QuestList.h"
#include "core/interfaces/QuestCounters.h"
#include "core/quests/Quest.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace core {

class Prefs;

class QuestManager : public eng::Component, public QuestCounters {
 public:
  using Quest = core::Quest;
  static constexpr int kSlotCount = 3;
  static constexpr int kBonusSlot = 3;  // GetReward's slot of the all-quests bonus
  static constexpr int kBonusGoldSkulls = 20;

  // One daily slot: the quest (index into the list and the counters) and its target.
  struct CurrentQuest {
    int questNum = 0;
    int needCount = 0;
  };

  // The deed counters, one per quest list entry. A write stores the value and refreshes the
  // red dot; reads and writes out of range read 0 and are dropped. Values stay in 0..INT_MAX.
  class arrCurrentCountClass {
   public:
    class Ref {
     public:
      operator int() const { return owner_->get(index_); }  // NOLINT: reads like an int
      Ref& operator=(int value) {
        owner_->set(index_, value);
        return *this;
      }

     private:
      friend class arrCurrentCountClass;
      Ref(arrCurrentCountClass& owner, int index) : owner_(&owner), index_(index) {}
      arrCurrentCountClass* owner_;
      int index_;
    };

    int operator[](int index) const { return get(index); }
    Ref operator[](int index) { return Ref(*this, index); }
    int operator[](QUEST_LIST deed) const { return get(static_cast<int>(deed)); }
    Ref operator[](QUEST_LIST deed) { return Ref(*this, static_cast<int>(deed)); }
    int get(int index) const;
    void set(int index, int value);
    int Length() const { return static_cast<int>(arrCount.size()); }

    std::vector<int> arrCount;

   private:
    friend class QuestManager;
    QuestManager* owner_ = nullptr;
  };

  static QuestManager* instance() { return instance_.get(); }

  // `quests` is the scene's quest list; nothing (bad data) leaves the manager inert.
  explicit QuestManager(std::optional<std::vector<Quest>> quests);

  std::vector<Quest> arrQuest;
  // Empty until the first draw or load.
  std::vector<CurrentQuest> arrCurrentQuest;
  arrCurrentCountClass arrCurrentCount;
  // The lobby's red dot, once the lobby sets it; isRedPointShown() tells its state either way.
  eng::Handle<eng::GameObject> obj_RedPoint;

  // --- QuestCounters ----------------------------------------------------------------------
  // Adds `amount` to the deed's counter, saturating.
  void AddCount(QUEST_LIST deed, int amount) override;

  // --- Operations -------------------------------------------------------------------------
  // Draws three new quests with their flags cleared, then saves.
  void SetDailyQuest();
  // Exchanges a slot's quest for an eligible one no slot holds; false (nothing changed) for a
  // bad slot or when there is none.
  bool ChangeQuest(int slot);
  // Pays slot 0..2's reward, or for 3 the bonus, when it is due (see IsRewardDue); true when it
  // paid (a reward kind that pays nothing counts as paid).
  bool GetReward(int slot);
  void Save();
  void Load();
  void SetRedPoint();

  // --- Questions --------------------------------------------------------------------------
  bool isInert() const { return arrQuest.empty(); }
  bool isAllQuestComplete() const;
  int completedCount() const;
  // Slot 0..2: complete and not taken; 3: all complete, 0..2 taken, 3 not.
  bool IsRewardDue(int slot) const;
  bool isRedPointShown() const { return redPointShown_; }
  // A slot's derived values; false, 0, NONE and "" for a slot that does not exist.
  bool isComplete(int slot) const;
  int rewardCount(int slot) const;
  REWARD_TYPE rewardType(int slot) const;
  // The quest's description in the current language.
  std::string text(int slot) const;

  // Shortest real time between two saves that follow counter writes.
  static constexpr double kSaveInterval = 1.0;

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onDestroy() override;
  void onQuit() override;

 private:
  Prefs prefs();
  const Quest* questOf(int slot) const;
  bool hasSlot(int slot) const;
  int lastTowerCount();
  // The quests of every slot but `except` (-1: of all).
  std::vector<int> questsHeld(int except) const;
  // A quest for `slot` outside `taken`, uniformly among the eligible ones; with allowAnyTower
  // it fills from any tower when those run out (with an error line). Nothing when the list
  // cannot give one.
  std::optional<int> drawQuestFor(int slot, std::span<const int> taken, bool allowAnyTower);
  void drawSlot(int slot, int questNum);
  void readRewardFlags();
  std::string encodeCurrent() const;
  void saveIfDirty();
  void logQuests(std::string_view what) const;
  double realNow() const;

  std::array<bool, kSlotCount + 1> rewardTaken_{};
  bool redPointShown_ = false;
  bool dirty_ = false;
  double lastSave_ = -kSaveInterval;
  ManagerPrefs store_{"QuestManager"};
  static inline ManagerInstance<QuestManager> instance_;
};

}  // namespace core
