// The tower: enemy health per tower and floor, PvP floor health, and the ring of floor objects
// as a climb advances from different starts to past the top.
#include <gtest/gtest.h>

#include <map>

#include "battle/Monster.h"
#include "helpers/BattleFixture.h"

namespace {

using battle::Tower;

class TowerTest : public testutil::BattleFixture {};

TEST_F(TowerTest, EnemyHealthPerTowerAndFloor) {
  start();
  struct Case {
    int tower, floor;
    float hp;
  };
  // Shipped tuning: base {1, 300, 2000, 8000, 25000}, growth {2, 12, 30, 70, 150}, step factor
  // {0.1, 0.1, 0.1, 0.15, 0.15}; the growth steps up every 20 floors.
  const Case cases[] = {
      {0, 0, 1},    {0, 19, 39},   {0, 20, 45},    {0, 110, 331},
      {1, 45, 948}, {2, 99, 6158}, {3, 60, 14090}, {4, 110, 53875},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Tower::EnemyHp(c.tower, c.floor), c.hp) << c.tower << "/" << c.floor;
}

TEST_F(TowerTest, PvPFloorHealthFromTheScore) {
  start();
  struct Case {
    int score, towerCount;
    float hp;
  };
  const Case cases[] = {
      {50, 0, 45},                          // k 0, d 1
      {599, 0, 385},                        // k 0, d 6: 1 + 6 * 20 * 2 * (0.6 + 1)
      {650, 1, 300 + 20 * 12 * 1.1f},       // k 1, d 1, growth factor of tower 1
      {3000, 4, 60000 + 20 * 300 * 1.15f},  // k 5, the sixth table entry
      {9999, 4, 98400},                     // k capped at 5; d 4 from the remainder 399
      {-700, 0, 45},                        // a corrupted negative score reads as 0
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Tower::PvPEnemyHp(c.score, c.towerCount), c.hp) << c.score;
}

// Where each floor object stands and which floor it holds, as the hero climbs.
struct Snapshot {
  int floorCount;
  std::size_t fightOn;  // the floor object returned for floorCount
};

class RingPlan : public TowerTest, public ::testing::WithParamInterface<int> {
 protected:
  std::size_t indexOf(const battle::Floor* f) {
    for (std::size_t i = 0; i < tower().arrFloor.size(); ++i)
      if (tower().arrFloor[i].get() == f) return i;
    return 99;
  }
  bool filled(const battle::Floor& f) { return f.arrMonster.has_value() || !f.listNamed.empty(); }
  float y(const battle::Floor& f) { return f.transform().position().y; }
};

TEST_P(RingPlan, TheHeroAlwaysFindsItsFloorOnTopOfTheStackAndTheNextOneFilled) {
  const int startFloor = GetParam();
  start();
  gm().GameStart(startFloor);
  engine.step();
  battle::Floor* current = battle::CurrentFloor();
  ASSERT_EQ(current, &floor(0));
  int topFillings = 0;
  std::map<std::size_t, int> lastFill;
  for (int advances = 0; advances < 12; ++advances) {
    const int f = gm().floorCount;
    SCOPED_TRACE(testing::Message() << "start " << startFloor << ", floor " << f);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->floorNum, f);
    EXPECT_EQ(current->isTop, f == 110);
    EXPECT_TRUE(filled(*current));
    if (f < 110) {
      // The floor above holds the next floor, one floor height up.
      const battle::Floor* above = nullptr;
      for (std::size_t i = 0; i < tower().arrFloor.size(); ++i)
        if (&floor(i) != current && filled(floor(i)) && floor(i).floorNum == f + 1)
          above = &floor(i);
      ASSERT_NE(above, nullptr);
      EXPECT_NEAR(y(*above), y(*current) + tower().floorHeight, 1e-3f);
    }
    // No ring floor ever holds the top floor's number.
    for (std::size_t i = 0; i + 1 < tower().arrFloor.size(); ++i)
      EXPECT_LT(floor(i).floorNum, 110) << "ring floor " << i;
    if (floor(5).floorNum == 110 && lastFill[5] == 0) {
      ++topFillings;
      lastFill[5] = 1;
    }
    const bool more = gm().NextFloor();
    engine.stepSeconds(3.1);  // the lifted floor reaches the stack
    if (!more) {
      EXPECT_EQ(f, 110);
      EXPECT_EQ(battle::CurrentFloor(), nullptr);
      break;
    }
    battle::Floor* next = battle::CurrentFloor();
    if (next && current) {
      EXPECT_NEAR(y(*next), y(*current) + tower().floorHeight, 1e-3f);
    }
    current = next;
  }
  if (startFloor >= 100) {
    EXPECT_EQ(gm().floorCount, 111);
    EXPECT_EQ(topFillings, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Starts, RingPlan, ::testing::Values(0, 100, 104, 105, 106, 107, 108, 109));

TEST_F(TowerTest, AStartAtOneHundredLaysFiveRingFloorsAndNoTop) {
  start();
  gm().GameStart(100);
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_FLOAT_EQ(floor(i).transform().position().y,
                    tower().floorStartHeight + tower().floorHeight * static_cast<float>(i));
  EXPECT_EQ(floor(0).floorNum, 100);
  EXPECT_EQ(floor(1).floorNum, 101);
  EXPECT_FALSE(floor(2).arrMonster.has_value());  // laid, filled one advance ahead
  EXPECT_FALSE(floor(5).arrMonster.has_value());
  EXPECT_TRUE(floor(5).listNamed.empty());
}

TEST_F(TowerTest, AStartAtOneHundredAndSevenLaysTheTopFloorAtOnce) {
  start();
  gm().GameStart(107);
  EXPECT_EQ(floor(5).floorNum, 110);
  EXPECT_FALSE(floor(5).listNamed.empty());  // the boss
  EXPECT_FLOAT_EQ(floor(5).transform().position().y,
                  tower().floorStartHeight + tower().floorHeight * 3);
}

TEST_F(TowerTest, TheFirstAdvanceEmptiesAFloorNeverFilled) {
  start();
  gm().GameStart(0);
  ASSERT_FALSE(floor(4).arrMonster.has_value());
  EXPECT_TRUE(gm().NextFloor());
  EXPECT_FALSE(floor(4).arrMonster.has_value());
  EXPECT_EQ(battle::CurrentFloor(), &floor(1));
  EXPECT_EQ(floor(2).floorNum, 2);
}

TEST_F(TowerTest, UnderFloorImageAndTowerThreeEffect) {
  start();
  gm().GameStart(2 * 111 + 1);
  EXPECT_FALSE(testutil::live(tower().obj_UnderFloorImage).activeSelf());
  EXPECT_TRUE(testutil::live(tower().obj_Tower3_Effect).activeSelf());
  gm().GameStart(2 * 111 + 2);
  EXPECT_TRUE(testutil::live(tower().obj_UnderFloorImage).activeSelf());
}

}  // namespace
