/*
 * Plays the end of a floor: the line is killed in one sweep, the hero waits for a tap, runs off to
 * the right and climbs, with a pause for the result panel on a save floor not reached before. Each
 * test starts the scene, climbs to a floor and empties it before stepping the engine and reading
 * the flags and the display's journal. Taps come from a scripted source registered with the
 * fixture's input service.
 */
#include <gtest/gtest.h>

#include "engine/input/ScriptedInput.h"
#include "hero/helpers/HeroFixture.h"

namespace {

using hero::HIT;
using hero::PlayerController;
using testutil::live;

class FloorClearTest : public testutil::HeroFixture {
 protected:
  FloorClearTest() { input.addSource(script); }
  // The script is a member of this class and dies before the base's input service, so it has to be
  // taken off the service here.
  ~FloorClearTest() override { input.removeSource(script); }

  // Kills the whole line of the current floor, as the hero's blows would.
  void clearTheFloor() {
    // The attack stops first, so the line does not go on fighting while it is being killed.
    floor().StopMonsterAttack();
    // minions() returns its own list, so a death that changes the floor's array cannot upset this
    // loop.
    for (battle::Monster* m : minions())
      m->HitDamage(HIT::NORMAL, 1e9f);
    for (const auto& n : floor().listNamed)
      if (hero::CharacterController* c = n.get(); c && c->IsLive()) c->HitDamage(HIT::NORMAL, 1e9f);
  }
  void tap() { script.tap({360, 900}); }

  eng::ScriptedInput script;
};

TEST_F(FloorClearTest, TheHeroWaitsForATapThenRunsOffAndClimbs) {
  start();
  climbFrom(0);
  clearTheFloor();
  ASSERT_TRUE(gm().isFloorClimbing);
  ASSERT_TRUE(hero().isClearingFloor());
  EXPECT_FALSE(live(floor().col_Wall).enabled());
  engine.stepSeconds(1.45);
  EXPECT_EQ(quests().count(core::QUEST_LIST::CLIMB_TOWER), 1);
  EXPECT_TRUE(display().goShown);
  EXPECT_TRUE(hero().isFloorClear);
  EXPECT_TRUE(display().has("SetSkillButtonsEnable(False, 0, True, False)"));
  // Read once the hero is already waiting, so the 3 s that follow measure the waiting state alone.
  const float since = hero().attackedTime;
  engine.stepSeconds(3);
  EXPECT_TRUE(hero().isFloorClear) << "no tap, no run";
  EXPECT_FLOAT_EQ(hero().attackedTime, since) << "the attack clock rests while the floor is clear";
  EXPECT_EQ(gm().floorCount, 0);

  tap();
  engine.step(2);
  EXPECT_FALSE(hero().isFloorClear);
  engine.stepSeconds(0.5);
  EXPECT_FALSE(display().goShown);
  // The highest x is kept only while the floor count is still 0, because the next entry puts the
  // hero back on the left.
  float farthest = hero().transform().position().x;
  ASSERT_TRUE(stepUntil(
      [&] {
        if (gm().floorCount == 0) farthest = std::max(farthest, hero().transform().position().x);
        return gm().floorCount == 1;
      },
      5));
  EXPECT_GE(farthest, PlayerController::kLeaveX) << "ran off to the right first";
  // The next floor's entry: back at x -4 on the floor above, the camera gliding up.
  engine.step();
  EXPECT_TRUE(hero().isEnteringFloor());
  // The walk-in has already begun: two moves from -4 towards -1.5 cover about 0.164, which the 0.2
  // tolerance takes in.
  EXPECT_NEAR(hero().transform().position().x, PlayerController::kEntryX, 0.2f);
  EXPECT_FLOAT_EQ(camera().originPosInFloor.y, floor().transform().position().y + 0.8f);
}

TEST_F(FloorClearTest, ATapWhileTheResultPanelShowsDoesNotStartTheRun) {
  start();
  climbFrom(0);
  clearTheFloor();
  engine.stepSeconds(1.5);
  ASSERT_TRUE(hero().isFloorClear);
  display().resultPanelShown = true;
  tap();
  engine.step(3);
  EXPECT_TRUE(hero().isFloorClear);
  display().resultPanelShown = false;
  // The same tap with the panel closed starts the run, which shows that the panel held the first
  // one back.
  tap();
  engine.step(3);
  EXPECT_FALSE(hero().isFloorClear);
}

TEST_F(FloorClearTest, ANewSaveFloorShowsItsResultAndWaitsForContinue) {
  start();
  // Floors are counted from zero here, so clearing floor 19 stores 20 as the last floor.
  climbFrom(19);
  clearTheFloor();
  engine.stepSeconds(1.5);
  EXPECT_TRUE(display().has("ShowResult(True, 1)"));
  EXPECT_EQ(prefs().get(core::keys::LastFloorCount), 20);
  engine.stepSeconds(2);
  EXPECT_FALSE(display().goShown) << "waiting for continue";
  // Filled in after the result has shown, so that Continue has chests to empty and skulls to leave
  // alone.
  gm().runResult.listResultChestNum = {5, 10000};
  gm().runResult.resultSkullCount = 40;
  hero().Continue();
  engine.step(2);
  EXPECT_TRUE(display().has("ClearResultChests()"));
  EXPECT_TRUE(gm().runResult.listResultChestNum.empty()) << "the chests start over";
  EXPECT_EQ(gm().runResult.resultSkullCount, 40) << "the skulls stay the run's";
  EXPECT_TRUE(display().goShown);
}

TEST_F(FloorClearTest, ASaveFloorClearedBeforeGoesStraightToGo) {
  start();
  // 25 is already past the 20 that this floor would store, so no result is due.
  prefs().set(core::keys::LastFloorCount, 25);
  climbFrom(19);
  clearTheFloor();
  engine.stepSeconds(1.5);
  EXPECT_TRUE(display().named("ShowResult").empty());
  EXPECT_TRUE(display().goShown);
}

TEST_F(FloorClearTest, TheDemonClockStandsStillWhileTheHeroChangesFloors) {
  start();
  talents().values[core::TALENT::DEVIL] = 0.5f;
  climbFrom(0);
  hero().Demonization();
  engine.stepSeconds(1.6);
  ASSERT_TRUE(hero().isDemonization);
  clearTheFloor();  // the floor change begins: GameManager.isFloorClimbing
  // Longer than the 10.2 s that end the state below, so a running clock would have run out here.
  engine.stepSeconds(12);
  EXPECT_TRUE(hero().isDemonization) << "no tap yet: the clock has not moved";
  tap();
  ASSERT_TRUE(stepUntil([this] { return !gm().isFloorClimbing; }, 10));
  engine.stepSeconds(10.2);
  EXPECT_FALSE(hero().isDemonization);
}

}  // namespace
