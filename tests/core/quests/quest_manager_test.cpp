// The daily quests on small lists: draws, the red dot, rewards paid once and only when due,
// exchanges, the stored text and its repair, and the saves that keep the counters.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "core/JsonManager.h"
#include "core/ListCodec.h"
#include "core/helpers/QuestFixture.h"
#include "core/interfaces/WeaponBoxes.h"
#include "core/items/ChestCode.h"

namespace {

using core::QUEST_LIST;
using core::REWARD_TYPE;
using testutil::quest;

// Runs the quest manager on a list of four quests, of which the stored text holds 0, 2 and 3,
// leaving quest 1 free. There is one counter for each quest in the list, not for each slot, so a
// slot finds its progress through its quest number.
class QuestManagerTest : public testutil::QuestFixture {
 protected:
  void SetUp() override {
    list = testutil::fourQuests();
    QuestFixture::SetUp();
  }
  // Slots (0, 10), (2, 1), (3, 20): gold skulls, a weapon box and a reward that pays nothing.
  void startWithFixture(const std::string& counters = "0|0|0|0|") {
    storeToday("0|10/2|1/3|20/" + counters);
    start();
  }
  bool taken(int slot) { return keys().get(core::keys::GettedQuestReward(slot)); }
};

TEST_F(QuestManagerTest, TheStoredTextRoundTrips) {
  startWithFixture("4|0|1|25|");
  EXPECT_EQ(qm().arrCurrentQuest[1].questNum, 2);
  EXPECT_EQ(qm().arrCurrentQuest[2].needCount, 20);
  EXPECT_EQ(qm().arrCurrentCount.Length(), 4);
  EXPECT_EQ(qm().arrCurrentCount[3], 25);
  // Emptied first, so the comparison after Save proves that the whole text was written anew.
  keys().set(core::keys::QuestData, "");
  qm().Save();
  EXPECT_EQ(stored(), "0|10/2|1/3|20/4|0|1|25|");
  EXPECT_FALSE(qm().isComplete(0)) << "4 of 10";
  // Slot 1 holds quest 2, so its progress is the counter at index 2, not at index 1.
  EXPECT_TRUE(qm().isComplete(1)) << "1 of 1";
  EXPECT_TRUE(qm().isComplete(2)) << "25 of 20";
  EXPECT_EQ(qm().completedCount(), 2);
}

TEST_F(QuestManagerTest, TheRedDotFollowsRewardsDue) {
  startWithFixture();
  auto& dot = engine.world().createObject("RedPoint");
  qm().obj_RedPoint = &dot;
  // The object was attached after creation, so the state has to be applied to it once by hand.
  qm().SetRedPoint();
  EXPECT_FALSE(qm().isRedPointShown());
  EXPECT_FALSE(dot.activeSelf());

  complete(1);  // the completing write shows it at once
  EXPECT_TRUE(qm().isRedPointShown());
  EXPECT_TRUE(dot.activeSelf());
  complete(0);
  ASSERT_TRUE(qm().GetReward(1));
  EXPECT_TRUE(qm().isRedPointShown()) << "slot 0 is still due";
  ASSERT_TRUE(qm().GetReward(0));
  EXPECT_FALSE(qm().isRedPointShown());
  EXPECT_FALSE(dot.activeSelf());

  complete(2);
  EXPECT_TRUE(qm().isRedPointShown());
  ASSERT_TRUE(qm().GetReward(2));
  EXPECT_TRUE(qm().isRedPointShown()) << "the bonus is due";
  // Index 3 is the bonus for finishing the three slots; it keeps the dot lit until it is taken as
  // well.
  ASSERT_TRUE(qm().GetReward(3));
  EXPECT_FALSE(qm().isRedPointShown());
  qm().arrCurrentCount[0] = 1000;  // counters stay above their targets
  EXPECT_FALSE(qm().isRedPointShown());
  // Creating the scene again reads the state back from the store, so rewards already taken must
  // not light the dot a second time.
  start();  // and after the next creation of the scene
  EXPECT_FALSE(qm().isRedPointShown());
  EXPECT_EQ(qm().completedCount(), 3);
}

TEST_F(QuestManagerTest, EachKindPaysOnceAndOnlyWhenComplete) {
  // Supplies the language table, which the popup text checked below needs; without it the bare key
  // would be shown.
  engine.world().createObject("JsonManager").addComponent<core::JsonManager>();
  startWithFixture();
  const int gold = gm().goldSkullCount(), skulls = gm().skullCount();
  const auto chests = testutil::live(core::InventoryManager::instance()).GetChestList().size();

  EXPECT_FALSE(qm().GetReward(0)) << "not complete";
  complete(0);
  EXPECT_TRUE(qm().GetReward(0));
  EXPECT_FALSE(qm().GetReward(0)) << "taken";
  EXPECT_EQ(gm().goldSkullCount(), gold + 10);
  EXPECT_EQ(qm().arrCurrentCount[QUEST_LIST::GET_GOLDSKULL], 0)
      << "the fixture's counter 23 does not exist";
  EXPECT_EQ(display->effects, (decltype(display->effects){{core::MONEY::GOLDSKULL, 10}}));

  complete(1);
  EXPECT_TRUE(qm().GetReward(1));
  auto& inventory = testutil::live(core::InventoryManager::instance());
  // This scene has no inventory screen, so the box goes straight into the inventory's chest list.
  ASSERT_EQ(inventory.GetChestList().size(), std::size_t(chests) + 1);
  EXPECT_EQ(inventory.GetChestList().back(),
            core::chest::WeaponBox(core::chest::ReachedLevel(0, 5)));
  EXPECT_EQ(popups->shown, (std::vector<std::string>{"You got 1 weapon box!"}));

  complete(2);
  EXPECT_TRUE(qm().GetReward(2)) << "a kind that pays nothing is still taken";
  EXPECT_TRUE(taken(2));
  EXPECT_EQ(gm().goldSkullCount(), gold + 10);
  EXPECT_EQ(gm().skullCount(), skulls);
}

TEST_F(QuestManagerTest, SkullRewardsCountAsCollectedSkullsAndGoldAsGoldSkulls) {
  // Thirty entries are enough for the skull and gold skull counters to exist, which they do not in
  // the four-quest list.
  list = std::vector<core::Quest>(30, quest(1, 1, REWARD_TYPE::NORMAL_SKULL, 300));
  (*list)[5] = quest(1, 1, REWARD_TYPE::GOLD_SKULL, 15);
  storeToday("5|1/1|1/2|1/");
  start();
  const int skulls = gm().skullCount();
  for (int slot = 0; slot < 3; ++slot) {
    complete(slot);
    ASSERT_TRUE(qm().GetReward(slot));
  }
  // Slots 1 and 2 pay 300 skulls each and slot 0 pays 15 gold skulls, so the two kinds are counted
  // apart.
  EXPECT_EQ(gm().skullCount(), skulls + 600);
  EXPECT_EQ(qm().arrCurrentCount[QUEST_LIST::COLLECT_SKULL], 600);
  EXPECT_EQ(qm().arrCurrentCount[QUEST_LIST::GET_GOLDSKULL], 15);
  ASSERT_TRUE(qm().GetReward(3));
  EXPECT_EQ(qm().arrCurrentCount[QUEST_LIST::GET_GOLDSKULL], 15) << "the bonus is not counted";
}

TEST_F(QuestManagerTest, TheBonusNeedsAllThreeCompleteAndTaken) {
  startWithFixture();
  const int gold = gm().goldSkullCount();
  complete(0);
  complete(1);
  ASSERT_TRUE(qm().GetReward(0));
  ASSERT_TRUE(qm().GetReward(1));
  EXPECT_FALSE(qm().GetReward(3)) << "slot 2 not complete";
  complete(2);
  EXPECT_TRUE(qm().isAllQuestComplete());
  EXPECT_FALSE(qm().GetReward(3)) << "slot 2 not taken";
  ASSERT_TRUE(qm().GetReward(2));
  EXPECT_TRUE(qm().GetReward(3));
  EXPECT_FALSE(qm().GetReward(3));
  // 10 come from slot 0 and 20 from the bonus; slot 1 pays a box and slot 2 nothing. The refused
  // calls must have added nothing.
  EXPECT_EQ(gm().goldSkullCount(), gold + 10 + 20);
  EXPECT_TRUE(taken(3));
  // Valid indices run from 0 to 3; anything outside is refused without touching a flag.
  EXPECT_FALSE(qm().GetReward(4));
  EXPECT_FALSE(qm().GetReward(-1));
}

// Stands in for the inventory screen: it notes what it is asked to add and reports success.
class FakeWeaponBoxes : public eng::Component, public core::WeaponBoxes {
 public:
  std::vector<std::pair<int, bool>> calls;
  bool AddWeaponBox(int caseNum, bool isBuy) override {
    calls.emplace_back(caseNum, isBuy);
    return true;
  }
};

TEST_F(QuestManagerTest, AWeaponBoxGoesThroughTheInventoryScreenWhereThereIsOne) {
  eng::Handle<FakeWeaponBoxes> screen;
  // Must be set before the scene is started, so that the screen is already part of the scene when
  // the reward is paid.
  extra = [&screen](eng::World& w) {
    screen = &w.createObject("UI_Inventory").addComponent<FakeWeaponBoxes>();
  };
  startWithFixture();
  const std::size_t chests =
      testutil::live(core::InventoryManager::instance()).GetChestList().size();
  complete(1);
  ASSERT_TRUE(qm().GetReward(1));
  EXPECT_EQ(testutil::live(screen).calls, (std::vector<std::pair<int, bool>>{{0, false}}));
  // The real inventory stays as it was; if the manager added the box itself as well, the player
  // would get two.
  EXPECT_EQ(testutil::live(core::InventoryManager::instance()).GetChestList().size(), chests);
  EXPECT_EQ(popups->shown, (std::vector<std::string>{"AD_BOX_MESSAGE"})) << "no language table";
}

TEST_F(QuestManagerTest, AnExchangeTakesAQuestNoSlotHolds) {
  // Every counter starts at 9, so the two that an exchange puts back to 0 stand out from those it
  // must leave alone.
  startWithFixture("9|9|9|9|");
  ASSERT_TRUE(qm().ChangeQuest(1));
  EXPECT_EQ(qm().arrCurrentQuest[1].questNum, 1) << "the only quest no slot held";
  EXPECT_EQ(qm().arrCurrentCount[2], 0) << "the old quest's counter";
  EXPECT_EQ(qm().arrCurrentCount[1], 0) << "the new quest's counter";
  EXPECT_EQ(qm().arrCurrentCount[0], 9);
  EXPECT_TRUE(keys().get(core::keys::QuestReseted(1)));
  EXPECT_EQ(stored(), "0|10/1|1/3|20/9|0|0|9|");
  // Slot 3 is the bonus and holds no quest to exchange.
  EXPECT_FALSE(qm().ChangeQuest(3));
}

TEST_F(QuestManagerTest, TooFewEligibleQuestsNeverHang) {
  // Three quests at tower 0 and two at tower 1, the player at tower 0.
  list = {quest(1, 1, REWARD_TYPE::WEAPON, 1), quest(1, 1, REWARD_TYPE::WEAPON, 1, 1),
          quest(1, 1, REWARD_TYPE::WEAPON, 1), quest(1, 1, REWARD_TYPE::WEAPON, 1, 1),
          quest(1, 1, REWARD_TYPE::WEAPON, 1)};
  start();
  std::set<int> drawn;
  for (const auto& q : qm().arrCurrentQuest)
    drawn.insert(q.questNum);
  // Exactly three quests are open at tower 0, so the result is certain whatever the random order.
  EXPECT_EQ(drawn, (std::set<int>{0, 2, 4}));
  EXPECT_FALSE(engine.logs().contains("too few quests"));
  const std::string before = stored();
  // The slots hold every open quest, so the exchange is refused, and neither the used-up flag nor
  // the stored text may change.
  EXPECT_FALSE(qm().ChangeQuest(0));
  EXPECT_FALSE(keys().get(core::keys::QuestReseted(0)));
  EXPECT_EQ(stored(), before);

  // Two at tower 0: the third slot comes from tower 1, with an error line.
  (*list)[4].needTowerCount = 1;
  // Without a reset time the next creation draws again instead of keeping the stored quests.
  engine.prefs().deleteKey("QuestResetTime");
  start();
  drawn.clear();
  for (const auto& q : qm().arrCurrentQuest)
    drawn.insert(q.questNum);
  EXPECT_EQ(drawn.size(), 3u);
  // The two open quests must both be used before the tower rule is given up for the last slot.
  EXPECT_TRUE(drawn.count(0) && drawn.count(2));
  EXPECT_TRUE(engine.logs().contains("too few quests", eng::LogLevel::Error));
}

TEST_F(QuestManagerTest, DrawsAtTowerZeroTakeOnlyTowerZeroQuests) {
  list = core::LoadQuestList();
  ASSERT_TRUE(list);
  start();
  std::set<int> seen;
  // If the draw is even, a given quest misses one draw with a chance of 14 in 17, so over 200
  // draws it is practically certain to appear and the count of 17 is stable.
  for (int draw = 0; draw < 200; ++draw) {
    qm().SetDailyQuest();
    std::set<int> slots;
    for (const auto& q : qm().arrCurrentQuest) {
      const core::Quest& entry = (*list)[std::size_t(q.questNum)];
      EXPECT_EQ(entry.needTowerCount, 0) << entry.name;
      // Stepping a target up may never leave it below the quest's smallest target.
      EXPECT_GE(q.needCount, entry.minCount) << entry.name;
      slots.insert(q.questNum);
      seen.insert(q.questNum);
    }
    EXPECT_EQ(slots.size(), 3u);
  }
  EXPECT_EQ(seen.size(), 17u) << "every eligible quest comes up";
}

TEST_F(QuestManagerTest, LoadRepairsWhatItCanAndDrawsAfreshOtherwise) {
  struct Case {
    const char* what;
    std::string text;
    std::string after;  // the stored text after creation; "" for a fresh draw
    int lines;          // warnings about the text
  };
  // Slots that cannot be read lead to a new draw, while counters are mended: missing ones are
  // filled with 0, surplus ones cut off after the fourth, unreadable ones set to 0. Empty text is
  // the normal state of a new store and gives no warning.
  const std::vector<Case> cases{
      {"empty", "", "", 0},
      {"not a quest text", "abc", "", 1},
      {"a target that is not a number", "0|x/2|1/3|20/4|0|1|25|", "", 1},
      {"two slots", "0|10/2|1/4|0|1|25|", "", 1},
      {"short counters", "0|10/2|1/3|20/4|0|", "0|10/2|1/3|20/4|0|0|0|", 1},
      {"long counters", "0|10/2|1/3|20/4|0|1|25|7|7|", "0|10/2|1/3|20/4|0|1|25|", 1},
      {"a counter that is not a number", "0|10/2|1/3|20/4|y|1|25|", "0|10/2|1/3|20/4|0|1|25|", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Stored as today's quests, so the date gives no reason to draw and the text alone decides.
    storeToday(c.text);
    engine.logs().clear();
    start();
    EXPECT_EQ(engine.logs().count("\"QuestData\""), c.lines);
    if (c.after.empty()) {
      EXPECT_TRUE(engine.logs().contains("Daily quests drawn:"));
      EXPECT_NE(stored(), c.text);
    } else {
      EXPECT_EQ(stored(), c.after);
    }
  }
}

TEST_F(QuestManagerTest, LoadRedrawsOnlyTheBrokenSlot) {
  struct Case {
    const char* what;
    std::string text;
    int broken;
  };
  // These texts can be read but hold values that cannot be used. Of two slots with the same quest,
  // the later one is replaced.
  for (const Case& c : {Case{"a quest past the list", "0|10/99|1/3|20/4|0|1|25|", 1},
                        Case{"a target below 1", "0|10/2|1/3|0/4|0|1|25|", 2},
                        Case{"a duplicate", "0|10/0|5/3|20/4|0|1|25|", 1}}) {
    SCOPED_TRACE(c.what);
    storeToday(c.text);
    // Marks the broken slot's reward as taken, to show that the repair clears the flag; otherwise
    // the new quest could never pay.
    keys().set(core::keys::GettedQuestReward(c.broken), true);
    engine.logs().clear();
    start();
    EXPECT_EQ(engine.logs().count("repaired \"QuestData\""), 1);
    EXPECT_EQ(qm().arrCurrentQuest[0].questNum, 0);
    EXPECT_EQ(qm().arrCurrentQuest[0].needCount, 10);
    const auto& fixed = qm().arrCurrentQuest[std::size_t(c.broken)];
    std::set<int> nums;
    for (const auto& q : qm().arrCurrentQuest)
      nums.insert(q.questNum);
    EXPECT_EQ(nums.size(), 3u);
    EXPECT_GE(fixed.needCount, 1);
    // The new quest may be one whose old counter is still in the text, such as quest 2 with 1 in
    // the first case, so its counter has to be cleared.
    EXPECT_EQ(qm().arrCurrentCount[fixed.questNum], 0);
    EXPECT_FALSE(taken(c.broken)) << "a new quest is not taken";
    EXPECT_EQ(core::lists::decodeQuestText(stored())->slots[std::size_t(c.broken)].questNum,
              fixed.questNum)
        << "saved";
  }
}

TEST_F(QuestManagerTest, CountersSaturateAndIgnoreWritesPastTheList) {
  startWithFixture();
  // One below the largest int, so adding 5 would overflow if the sum were not held at the limit.
  qm().arrCurrentCount[1] = std::numeric_limits<int>::max() - 1;
  qm().AddCount(QUEST_LIST::KILL_MINION, 5);
  EXPECT_EQ(qm().arrCurrentCount[1], std::numeric_limits<int>::max());
  // Subtraction starts from the limit itself; the part cut off by the earlier addition is not
  // remembered.
  qm().AddCount(QUEST_LIST::KILL_MINION, -5);
  EXPECT_EQ(qm().arrCurrentCount[1], std::numeric_limits<int>::max() - 5);
  qm().AddCount(QUEST_LIST::PLAY_SPEAR_SKILL, 3);  // past the four-entry list
  // The earlier write was ignored, and reading past the list gives 0 instead of failing.
  EXPECT_EQ(qm().arrCurrentCount[QUEST_LIST::PLAY_SPEAR_SKILL], 0);
}

TEST_F(QuestManagerTest, CounterWritesReachTheStoreWithinASecondAndOnPauseAndQuit) {
  startWithFixture();
  // Lets more than a second go by after any save made at creation, so the next change may be
  // written on the very next frame.
  engine.stepSeconds(2);
  qm().AddCount(QUEST_LIST::KILL_MINION, 1);
  engine.step();
  EXPECT_EQ(stored(), "0|10/2|1/3|20/0|1|0|0|") << "a second after the last save";
  qm().AddCount(QUEST_LIST::KILL_MINION, 1);
  // This change comes too soon after the last save and waits in memory; the stored text catches up
  // once the second is over.
  engine.step();
  EXPECT_EQ(stored(), "0|10/2|1/3|20/0|1|0|0|") << "at most one save a second";
  engine.stepSeconds(1.1);
  EXPECT_EQ(stored(), "0|10/2|1/3|20/0|2|0|0|");

  qm().AddCount(QUEST_LIST::KILL_MINION, 1);
  // A pause must save at once, with no frame in between, because the game may not get another one.
  // Quitting follows the same rule below.
  engine.world().applicationPaused.raise(true);
  EXPECT_EQ(stored(), "0|10/2|1/3|20/0|3|0|0|");
  qm().AddCount(QUEST_LIST::KILL_MINION, 1);
  engine.world().quit();
  EXPECT_EQ(stored(), "0|10/2|1/3|20/0|4|0|0|");
}

TEST_F(QuestManagerTest, WithoutAQuestListNothingIsDrawnCountedOrWritten) {
  list = std::nullopt;
  storeToday("0|10/2|1/3|20/4|0|1|25|");
  // With a quest list, a missing reset time would force a draw, so the unchanged text at the end
  // shows that the manager really stayed off.
  engine.prefs().deleteKey("QuestResetTime");
  start();
  qm().AddCount(QUEST_LIST::KILL_MINION, 3);
  qm().SetDailyQuest();
  EXPECT_FALSE(qm().ChangeQuest(0));
  EXPECT_FALSE(qm().GetReward(0));
  EXPECT_FALSE(qm().isRedPointShown());
  // Pause and quit normally save; here that would replace the player's stored progress with empty
  // quests.
  engine.world().applicationPaused.raise(true);
  engine.world().quit();
  EXPECT_EQ(stored(), "0|10/2|1/3|20/4|0|1|25|");
  EXPECT_TRUE(engine.logs().contains("the daily quests are off", eng::LogLevel::Warning));
}

}  // namespace
