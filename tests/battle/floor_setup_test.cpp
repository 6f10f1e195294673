// Filling a floor by its kind: minions, their health and looks, the front and off-screen
// elites, the chest, the boss slot, upgraded save floors, priests' buffs and emptying.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "battle/Chest.h"
#include "battle/Monster.h"
#include "battle/Named.h"
#include "helpers/BattleFixture.h"

namespace {

using battle::Floor;

// Checks what filling a floor leaves behind, reading the floor's minion array, its list of elites,
// chest and boss, and the pools' lent objects. After start() has loaded the scene, fight() sets
// tower, floor and last floor reached, then fills the floor; those values must be in place first
// because the plan depends on them. Most tests refill floor object 0 again and again, so they also
// rely on a filling clearing away the one before. A second floor object is used where two fillings
// must stand side by side.
class FloorSetup : public testutil::BattleFixture {
 protected:
  // Must equal the monster health that fight() sets on the floor, since the expected healths are
  // multiples of it.
  static constexpr float kHp = 10;

  // Holds copies of the values, so a result stays usable after the floor is refilled and its
  // enemies are given back.
  struct Elite {
    std::string name;
    eng::Vec3 at;
    float hp;
    bool upgraded;
  };
  // Keeps the order of the floor's list, so index 0 is the first elite listed. Entries of another
  // kind are skipped, which is why the result can be shorter than the list.
  static std::vector<Elite> elites(const Floor& f) {
    std::vector<Elite> out;
    for (const auto& h : f.listNamed) {
      // Every elite kind, Named or not.
      const auto* m = dynamic_cast<const battle::Monster*>(h.get());
      if (m && m->fighterKind() == hero::FighterKind::ELITE)
        out.push_back({m->name(), m->transform().localPosition(), m->hp, m->isHighMonster});
    }
    return out;
  }
  static int chests(const Floor& f) {
    int n = 0;
    for (const auto& h : f.listNamed)
      if (dynamic_cast<const battle::Chest*>(h.get())) ++n;
    return n;
  }
  // Gives -1 when the floor has no minion array at all, which keeps that apart from an array of
  // size 0.
  static int minions(const Floor& f) {
    return f.arrMonster ? static_cast<int>(f.arrMonster->size()) : -1;
  }
};

TEST_F(FloorSetup, FillPlansByFloorKind) {
  start();
  // The elite positions are local x values in list order, and the minion health is that of an
  // ordinary minion; upgraded ones are expected at twice as much.
  struct Case {
    const char* what;
    int tower, floor;
    bool possibleChest;
    int lastFloorCount;
    int minions;
    float minionHp;
    std::vector<float> eliteX;
    int chests;
  };
  const Case cases[] = {
      {"a start floor of tower 0", 0, 0, false, 0, 18, kHp, {}, 0},
      {"tower 0, floors 0..9 always win the chest roll", 0, 5, true, 0, 18, kHp, {}, 1},
      {"middle floor 9 of tower 0: no elite", 0, 9, true, 0, 36, kHp * 1.5f, {}, 1},
      {"save floor 19 of tower 0, first visit", 0, 19, true, 0, 54, kHp, {2.5f, 4.9f}, 0},
      {"save floor 39 of tower 1, a replay", 1, 39, true, 151, 54, kHp, {2.5f, 4.9f, 5.8f}, 1},
      {"a plain floor laid at a start loses the chest roll", 2, 45, false, 0, 18, kHp, {2.5f}, 0},
      {"middle floor 29 of tower 3", 3, 29, false, 0, 36, kHp * 1.5f, {2.5f, 4.9f}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Floor& f = fight(c.tower, c.floor, c.possibleChest, c.lastFloorCount);
    // A wrong count ends the test here, before the loops below index into the floor's and the
    // table's lists.
    ASSERT_EQ(minions(f), c.minions);
    for (std::size_t i = 0; i < f.arrMonster->size(); ++i) {
      const battle::Monster& m = testutil::live((*f.arrMonster)[i]);
      // On a middle floor an ordinary minion has 10 * 1.5 = 15 and an upgraded one 30.
      EXPECT_FLOAT_EQ(m.hp, m.isHighMonster ? c.minionHp * 2 : c.minionHp);
      // Compares both ways: an upgraded minion comes from "Monster2" and an ordinary one does not.
      // This holds while that pool has objects left; SmallPools covers the case where it is empty.
      EXPECT_EQ(m.name().starts_with("Monster2["), m.isHighMonster) << m.name();
      EXPECT_FLOAT_EQ(m.transform().localPosition().x, f.monsterInterval * i + 1.5f);
      EXPECT_EQ(m.myFloorNum, c.floor);
      EXPECT_FLOAT_EQ(m.currentHP(), m.hp);
    }
    const std::vector<Elite> e = elites(f);
    ASSERT_EQ(e.size(), c.eliteX.size());
    for (std::size_t i = 0; i < e.size(); ++i)
      EXPECT_FLOAT_EQ(e[i].at.x, c.eliteX[i]);
    EXPECT_EQ(chests(f), c.chests);
    EXPECT_EQ(f.chest.get() != nullptr, c.chests > 0);
    // All cases share one floor object, so zero here means a filling starts the kill counts
    // afresh.
    EXPECT_EQ(f.currentMonsterKillCount, 0);
    EXPECT_EQ(f.currentNamedKillCount, 0);
  }
}

TEST_F(FloorSetup, AnUpgradedSaveFloorUpgradesTheFrontEliteAndHasNoChest) {
  start();
  Floor& f = fight(0, 19, true, 19);  // 19 >= "LastFloorCount" 19: not yet climbed past
  EXPECT_TRUE(f.isUpgradeNamed);
  const std::vector<Elite> e = elites(f);
  ASSERT_EQ(e.size(), 2u);
  // Only the first elite in the list is upgraded; the second one on the same floor stays ordinary.
  EXPECT_TRUE(e[0].upgraded);
  EXPECT_FALSE(e[1].upgraded);
  EXPECT_EQ(chests(f), 0);

  // 19 is now below the stored 20, so the upgrade is gone and the chest is back. The filling goes
  // to floor object 1.
  Floor& again = fight(0, 19, true, 20, 1);  // climbed past once
  EXPECT_FALSE(again.isUpgradeNamed);
  EXPECT_EQ(chests(again), 1);
}

TEST_F(FloorSetup, NoAssassinBelowFloorTwentyOfTheFirstTower) {
  start();
  std::set<std::string> seen;
  // Kinds are drawn at random, so many fillings are needed: i % 10 walks floors 10 to 19 four
  // times. The first four letters of the name tell the kinds apart.
  for (int i = 0; i < 40; ++i)
    for (const Elite& e : elites(fight(0, 10 + i % 10, false)))
      seen.insert(e.name.substr(0, 4));
  EXPECT_EQ(seen.count("Assa"), 0u);
  // Equality asks for more than the absence above: both other kinds must have been drawn at least
  // once. The engine's fixed seed keeps the draws the same from run to run.
  EXPECT_EQ(seen, (std::set<std::string>{"Gola", "Prie"}));
  seen.clear();
  // Floors 21 to 25, eight times each.
  for (int i = 0; i < 40; ++i)
    for (const Elite& e : elites(fight(0, 21 + i % 5, false)))
      seen.insert(e.name.substr(0, 4));
  EXPECT_EQ(seen.count("Assa"), 1u);
}

TEST_F(FloorSetup, EliteHealthFollowsTheKind) {
  start();
  for (int i = 0; i < 30; ++i)
    for (const Elite& e : elites(fight(1, 25, false))) {
      // With minion health 10 this expects 150 for a "Golam" and 50 for the other kinds.
      const float factor = e.name.starts_with("Golam") ? 15 : 5;
      EXPECT_FLOAT_EQ(e.hp, factor * kHp) << e.name;
    }
}

TEST_F(FloorSetup, ADelayedPlacementMovesOnlyTheSpawnPointAndDepthRestartsEachFilling) {
  start();
  // The second pass refills the same floor. A depth carried over from the first filling would give
  // other z values than 2 and 3.
  for (int pass = 0; pass < 2; ++pass) {
    const std::vector<Elite> e = elites(fight(1, 39, true, 151));
    ASSERT_EQ(e.size(), 3u);
    EXPECT_FLOAT_EQ(e[1].at.z, 2);
    EXPECT_FLOAT_EQ(e[2].at.z, 3);
  }
}

TEST_F(FloorSetup, PriestsCastThreeDifferentBuffsAndNoFourthPriestComes) {
  start();
  // The outer index is the tower and each entry a kind to draw from. With every entry the same,
  // any draw gives a priest. It must be set before fight(), because the filling does the drawing.
  floor(0).listNamedNum[1] = {1, 1, 1, 1};  // only priests in tower 1
  Floor& f = fight(1, 39, true, 151);
  const std::vector<Elite> e = elites(f);
  ASSERT_EQ(e.size(), 3u);
  std::set<battle::NAMED_PASSIVE_SKILL> buffs;
  for (const auto& h : f.listNamed)
    if (const auto* priest = dynamic_cast<const battle::Named*>(h.get())) {
      // One buff for each priest, so a set of three below means that no buff was cast twice.
      ASSERT_EQ(priest->passive.size(), 1u);
      buffs.insert(priest->passive[0]);
    }
  EXPECT_EQ(buffs.size(), 3u);
  ASSERT_TRUE(f.listNamedPassive.has_value());
  EXPECT_EQ(f.listNamedPassive->size(), 3u);

  // With three buffs listed a priest is drawn no more; when the list holds nothing else, no
  // elite is placed (and the draw ends).
  f.AddNamedOutScreen(0);
  EXPECT_EQ(elites(f).size(), 3u);
  // Kind 0 is now the one the draw can still use, so this call adds exactly one elite, a "Golam".
  f.listNamedNum[1] = {1, 0};
  f.AddNamedOutScreen(0);
  ASSERT_EQ(elites(f).size(), 4u);
  EXPECT_TRUE(elites(f).back().name.starts_with("Golam"));
}

TEST_F(FloorSetup, TheTopFloorHoldsTheBossOrAChest) {
  start();
  gm().towerCount = 2;
  // The floor is filled directly, not through fight(), which would overwrite this health with 10.
  floor(5).monsterHP = 500;
  floor(5).Initialize(false, 110);
  EXPECT_FALSE(floor(5).arrMonster.has_value());
  ASSERT_EQ(floor(5).listNamed.size(), 1u);
  const hero::CharacterController& boss = testutil::live(floor(5).listNamed[0]);
  // The tower number counts from 0 and the name from 1, so tower 2 gives "Boss_T3".
  EXPECT_EQ(boss.name(), "Boss_T3");
  // The floor's monster health times the boss's factor.
  EXPECT_FLOAT_EQ(boss.currentHP(),
                  500 * testutil::live(core::DataManager::instance()).bossHpFactor(2));

  gm().isBossEnable = false;
  // Drops the boss's entry, so the single entry found below can only be the new chest.
  floor(5).listNamed.clear();
  floor(5).Initialize(false, 110);
  EXPECT_EQ(chests(floor(5)), 1);
  EXPECT_EQ(floor(5).listNamed.size(), 1u);
}

TEST_F(FloorSetup, RefillingAndEmptyingGiveEverythingBack) {
  start();
  fight(1, 39, true, 151);
  // The split between the two minion pools varies, so only their sum is fixed.
  EXPECT_EQ(lent("Monster") + lent("Monster2"), 54);
  EXPECT_EQ(lent("Chest"), 1);
  fight(1, 40, false);
  // Had the first filling not been given back, this would be 54 + 18 = 72.
  EXPECT_EQ(lent("Monster") + lent("Monster2"), 18);
  EXPECT_EQ(lent("Chest"), 0);
  floor(0).DeleteMonster();
  engine.step();
  EXPECT_FALSE(floor(0).arrMonster.has_value());
  EXPECT_TRUE(floor(0).listNamed.empty());
  EXPECT_EQ(lent("Monster") + lent("Monster2"), 0);
  floor(0).DeleteMonster();  // emptying an empty floor does nothing
}

// Runs the same filling with scarce pools: 20 ordinary minions, no upgraded ones and no chest
// pool.
class SmallPools : public FloorSetup {
 protected:
  void SetUp() override {
    FloorSetup::SetUp();
    core::PoolData data;
    data.listPool = {{"Monster", "Monster", 20}, {"Monster2", "Monster2", 0}};
    // The scene builder reads this when start() loads the scene, so setting it later would have no
    // effect. While it is empty, the shipped pool list is used.
    pools = data;
  }
};

TEST_F(SmallPools, AnEmptyPoolPlacesWhatItCanAndNoChest) {
  start();
  Floor& f = fight(0, 5, true);  // "Monster2" is empty: high minions come from "Monster"
  EXPECT_EQ(minions(f), 18);
  EXPECT_EQ(chests(f), 0);  // no "Chest" pool
  EXPECT_EQ(f.chest.get(), nullptr);
  // Needs a floor object of its own: refilling object 0 would first return its 18 minions. Here
  // they stay out, leaving 20 - 18 = 2.
  Floor& second = fight(0, 6, true, 0, 1);
  EXPECT_EQ(minions(second), 2);  // 20 in all
  EXPECT_TRUE(engine.logs().contains("Monster pool is empty."));
}

}  // namespace
