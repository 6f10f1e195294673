// A headless climb: GameStart on tower 0, floor 0, with the stand-in hero striking the nearest
// target. Floors 0 to 4 are filled, fought and cleared in order, and the reached floor, the
// skulls and the chest list grow as the floors are cleared.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "battle/Monster.h"
#include "helpers/BattleFixture.h"

namespace {

class ClimbScenario : public testutil::BattleFixture {};

TEST_F(ClimbScenario, FloorsZeroToFourAreFoughtAndClearedInOrder) {
  start();
  hero().autoplay = true;
  // The skulls each floor carries, counted when the floor is entered.
  std::map<int, int> skullsOnFloor;
  std::map<int, int> filledWith;
  gm().event_EndBattle.add([&] {
    battle::Floor* f = battle::CurrentFloor();
    ASSERT_NE(f, nullptr);
    int skulls = 0;
    for (const auto& h : *f->arrMonster)
      skulls += testutil::live(h).skullCount;
    skullsOnFloor[gm().floorCount] = skulls;
    filledWith[gm().floorCount] = f->floorNum;
    EXPECT_TRUE(f->IsClear());
  });
  gm().GameStart(0);
  const int startSkulls = gm().skullCount();
  for (int frame = 0; frame < 240 * 60 && gm().floorCount < 5; ++frame)
    engine.step();
  ASSERT_EQ(gm().floorCount, 5) << "stuck on floor " << gm().floorCount;
  RecordProperty("climb_seconds", std::to_string(world().time().time));
  RecordProperty("strikes", std::to_string(hero().strikes));
  EXPECT_EQ(hero().floorsEntered, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  for (int f = 0; f < 5; ++f)
    EXPECT_EQ(filledWith[f], f);
  EXPECT_EQ(prefs().get(core::keys::LastFloorCount), 5);
  int skulls = 0;
  for (const auto& [f, n] : skullsOnFloor)
    skulls += n;
  EXPECT_GE(skulls, 5 * 18);
  EXPECT_EQ(gm().skullCount(), startSkulls + skulls);
  EXPECT_EQ(runResult().resultSkullCount, skulls);
  // Floors 2, 3 and 4 were filled while climbing: each carried a chest of code 0.
  EXPECT_EQ(prefs().get(core::keys::Chest), "0|0|0|");
  EXPECT_EQ(quests().count(core::QUEST_LIST::KILL_CHEST), 3);
  EXPECT_EQ(quests().count(core::QUEST_LIST::KILL_MINION), 5 * 18);
  EXPECT_GT(hero().wallContacts, 0);  // the line did push the hero back
  EXPECT_GT(hero().currentHP(), 0);
}

}  // namespace
