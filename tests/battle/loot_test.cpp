// The breakable chest (hits only once its floor's other enemies are dead, its code in the chest
// list, the box icon's flight) and skull loot (credited when collected; the flight is only the
// picture).
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/Chest.h"
#include "battle/Monster.h"
#include "battle/Skull.h"
#include "helpers/BattleFixture.h"

namespace {

using battle::Chest;
using battle::Floor;
using battle::Monster;

class Loot : public testutil::BattleFixture {
 protected:
  static void killMinions(Floor& f) {
    for (std::size_t i = 0; i < f.arrMonster->size(); ++i)
      minion(f, i).HitDamage(hero::HIT::NORMAL, 1e9f);
  }

  std::string chestList() { return prefs().get(core::keys::Chest); }
};

TEST(ChestCodes, ByTowerFloorBandAndKind) {
  struct Case {
    int tower, floor;
    bool high;
    int code;
  };
  const Case cases[] = {{0, 0, false, 0},     {0, 19, false, 0},   {0, 20, false, 1},
                        {2, 45, true, 10014}, {4, 110, false, 29}, {4, 110, true, 10029}};
  for (const Case& c : cases)
    EXPECT_EQ(Chest::ChestCode(c.tower, c.floor, c.high), c.code);
}

TEST_F(Loot, TheChestIgnoresHitsUntilTheLineIsDeadThenBreaksIntoTheChestList) {
  start();
  Floor& f = fight(0, 5, true);
  Chest& chest = testutil::live(f.chest);
  EXPECT_FLOAT_EQ(chest.hp, 50);
  int ended = 0;
  gm().event_EndBattle.add([&] { ++ended; });
  const int numbers = lent("DamageEffect");
  EXPECT_FALSE(chest.HitDamage(hero::HIT::NORMAL, 1000));
  EXPECT_FLOAT_EQ(chest.currentHP(), 50);
  EXPECT_EQ(played("named_treasure_hit"), 0);
  EXPECT_EQ(lent("DamageEffect"), numbers);

  // One minion left, even with the kill counter off by one, keeps the chest shut.
  for (std::size_t i = 0; i + 1 < f.arrMonster->size(); ++i)
    minion(f, i).HitDamage(hero::HIT::NORMAL, 1e9f);
  f.currentMonsterKillCount = static_cast<int>(f.arrMonster->size());
  EXPECT_FALSE(chest.HitDamage(hero::HIT::NORMAL, 1000));
  EXPECT_FLOAT_EQ(chest.currentHP(), 50);
  minion(f, f.arrMonster->size() - 1).HitDamage(hero::HIT::NORMAL, 1e9f);
  EXPECT_EQ(ended, 0);    // the chest still stands
  engine.stepSeconds(2);  // the kills' numbers and sounds are over
  const int numbersNow = lent("DamageEffect");

  // A counter that missed a kill does not make it unbreakable either.
  f.currentMonsterKillCount = 3;
  EXPECT_FALSE(chest.HitDamage(hero::HIT::CRITICAL, 20));
  EXPECT_FLOAT_EQ(chest.currentHP(), 30);
  EXPECT_EQ(played("named_treasure_hit"), 1);
  EXPECT_EQ(lent("DamageEffect"), numbersNow + 1);
  EXPECT_TRUE(chest.HitDamage(hero::HIT::NORMAL, 30));
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(chestList(), chest.isHigh ? "10000|" : "0|");
  EXPECT_EQ(runResult().listResultChestNum.size(), 1u);
  EXPECT_EQ(quests().count(core::QUEST_LIST::KILL_CHEST), 1);
  EXPECT_EQ(played("named_common_dead"), 1);
  // The chest's death is not a kill of the line.
  EXPECT_EQ(f.currentNamedKillCount, 0);
  EXPECT_FALSE(chest.HitDamage(hero::HIT::NORMAL, 1));
  chest.Attack();  // a chest never attacks
}

TEST_F(Loot, TheBoxIconFliesToTheChestCounter) {
  start();
  Floor& f = fight(0, 5, true);
  Chest& chest = testutil::live(f.chest);
  killMinions(f);
  chest.HitDamage(hero::HIT::NORMAL, 1000);
  eng::GameObject& box = testutil::live(chest.ts_Box);
  const float away = eng::Vec3::distance(chest.transform().position(), hud().chestTarget);
  engine.stepSeconds(0.9);
  EXPECT_FALSE(box.activeSelf());
  engine.stepSeconds(0.2);
  ASSERT_TRUE(box.activeSelf());
  EXPECT_EQ(played("ui_looting_start"), 1);
  engine.stepSeconds(0.95);
  EXPECT_LT(eng::Vec3::distance(box.transform().position(), hud().chestTarget), 0.1f * away);
  engine.stepSeconds(0.1);
  EXPECT_FALSE(box.activeSelf());
  EXPECT_EQ(played("ui_looting_laning"), 1);
}

TEST_F(Loot, ThePetMakesEveryChestHighAndTheBonusTalentGivesTwo) {
  start();
  display().changes.clear();  // the counts the scene start showed
  prefs().set(core::keys::Pet(1), true);
  talents().values[core::TALENT::BONUS_CHEST] = 1;
  Floor& f = fight(2, 45, false);  // an elite and no chest of its own
  f.AddChest();
  Chest& chest = testutil::live(f.chest);
  EXPECT_TRUE(chest.isHigh);
  killMinions(f);
  for (const auto& h : f.listNamed)
    if (h.get() != &chest) testutil::live(h).HitDamage(hero::HIT::NORMAL, 1e9f);
  engine.stepSeconds(2);
  chest.HitDamage(hero::HIT::NORMAL, 1e9f);
  EXPECT_EQ(chestList(), "10014|10014|");
  EXPECT_EQ(runResult().listResultChestNum, std::vector<int>{10014});
  EXPECT_EQ(display().shown(core::MONEY::CHEST), -1) << "the counter waits for the box";
  ASSERT_EQ(hero().petTriggers.size(), 1u);
  EXPECT_EQ(hero().petTriggers[0], (std::pair<int, std::string>{1, "Active"}));
  // The box flies twice, a second apart: from 1 s and from 2 s, each for a second.
  engine.stepSeconds(1.5);
  EXPECT_EQ(played("ui_looting_start"), 1);
  engine.stepSeconds(1);
  EXPECT_EQ(played("ui_looting_start"), 2);
  EXPECT_EQ(played("ui_looting_laning"), 1);
  engine.stepSeconds(1);
  EXPECT_EQ(played("ui_looting_laning"), 2);
  // Only the box that lands last refreshes the counter, with both chests in it.
  const auto chestChanges =
      std::count_if(display().changes.begin(), display().changes.end(),
                    [](const core::CurrencyChange& c) { return c.kind == core::MONEY::CHEST; });
  EXPECT_EQ(chestChanges, 1);
  EXPECT_EQ(display().shown(core::MONEY::CHEST), 2);
  EXPECT_TRUE(display().last(core::MONEY::CHEST)->isAnimationTriggerOn);
}

TEST_F(Loot, SkullsAreCreditedWhenCollected) {
  start();
  Floor& f = fight(0, 0, false);
  int expected = 0;
  for (std::size_t i = 0; i < f.arrMonster->size(); ++i)
    expected += minion(f, i).skullCount;
  killMinions(f);
  const int before = gm().skullCount();
  f.gameObject().broadcast("SetSkull");
  EXPECT_EQ(gm().skullCount(), before + expected);
  EXPECT_EQ(runResult().resultSkullCount, expected);
  EXPECT_EQ(display().shown(core::MONEY::SKULL), before + expected) << "the counter follows";
  EXPECT_EQ(quests().count(core::QUEST_LIST::COLLECT_SKULL), expected);
  // The flights land within a second and a quarter and give their skulls back.
  engine.stepSeconds(0.5);
  EXPECT_GT(lent("Skull"), 0);
  engine.stepSeconds(0.8);
  EXPECT_EQ(lent("Skull"), 0);
  EXPECT_EQ(played("ui_looting_laning"), static_cast<int>(f.arrMonster->size()));
  EXPECT_EQ(gm().skullCount(), before + expected);
}

TEST_F(Loot, TheSkullTalentDoublesAndAStoppedFlightLosesNothing) {
  start();
  talents().values[core::TALENT::GET_SKULL_UP] = 1;
  Floor& f = fight(0, 0, false);
  int expected = 0;
  for (std::size_t i = 0; i < f.arrMonster->size(); ++i)
    expected += 2 * minion(f, i).skullCount;
  killMinions(f);
  f.gameObject().broadcast("SetSkull");
  engine.stepSeconds(0.6);
  ASSERT_GT(lent("Skull"), 0);
  f.DeleteMonster();  // the floor is emptied with skulls in the air
  EXPECT_EQ(lent("Skull"), 0);
  EXPECT_EQ(gm().skullCount(), expected);
}

class NoSkullPool : public Loot {
 protected:
  void SetUp() override {
    Loot::SetUp();
    core::PoolData data;
    data.listPool = {{"Monster", "Monster", 30}, {"Skull", "Skull", 0}};
    pools = data;
  }
};

TEST_F(NoSkullPool, WithoutAFreeSkullTheFlightIsSkippedAndTheSkullsStillCount) {
  start();
  Floor& f = fight(0, 0, false);
  killMinions(f);
  f.gameObject().broadcast("SetSkull");
  engine.stepSeconds(1.5);
  EXPECT_EQ(gm().skullCount(), 18);
  EXPECT_EQ(played("ui_looting_laning"), 0);
  // The markers are collected all the same.
  for (const battle::Skull* s : f.gameObject().getComponentsInChildren<battle::Skull>())
    EXPECT_FALSE(testutil::live(s->sr).enabled());
}

}  // namespace
