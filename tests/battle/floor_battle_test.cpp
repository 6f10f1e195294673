// The floor's battle operations: targets, the attack order, halting, pushing, freezing, the
// line's speed and the kill counts with their icons.
#include <gtest/gtest.h>

#include "battle/Chest.h"
#include "battle/Monster.h"
#include "battle/Named.h"
#include "helpers/BattleFixture.h"

namespace {

using battle::Floor;
using battle::Monster;

class FloorBattle : public testutil::BattleFixture {
 protected:
  static hero::CharacterController& named(Floor& f, std::size_t i) {
    return testutil::live(f.listNamed.at(i));
  }
  // The damage is far above the health of 10 that fight() gives minions, so one hit is enough. It
  // goes through HitDamage, not through a health field, so the enemy dies by the same path as in a
  // fight.
  static void kill(hero::CharacterController& c) { c.HitDamage(hero::HIT::NORMAL, 1e9f); }
  // Call this after fight(), which puts the hero back on its line. SetX moves the physics body and
  // keeps the old height; writing the transform as well sets the floor's height, so distances are
  // right without a physics step in between.
  void placeHero(float x, const Floor& f) {
    hero().SetX(x);
    hero().transform().setPosition({x, f.transform().position().y, 0});
  }
};

TEST_F(FloorBattle, TheTargetIsTheNearestLiveActiveEnemyAndAnEliteWinsATie) {
  start();
  Floor& f = fight(2, 45, false);  // a plain floor: one elite at 2.5
  ASSERT_EQ(f.listNamed.size(), 1u);
  EXPECT_EQ(f.GetTarget(), &minion(f, 0));
  EXPECT_EQ(f.GetSecondTarget(), f.GetTarget());
  // Putting the elite exactly on the first minion makes the two distances equal, so the changed
  // answer can come from the tie rule alone.
  named(f, 0).transform().setPosition(minion(f, 0).transform().position());
  EXPECT_EQ(f.GetTarget(), &named(f, 0));
  // This query looks at minions only, so the elite on the same spot does not change its answer.
  EXPECT_EQ(f.GetTargetMonster(), &minion(f, 0));

  kill(named(f, 0));
  EXPECT_EQ(f.GetTarget(), &minion(f, 0));
  // Minion 0 is still alive here; being inactive is enough to lose its place as target.
  minion(f, 0).gameObject().setActive(false);
  EXPECT_EQ(f.GetTarget(), &minion(f, 1));
  // The loop starts at 1 and leaves minion 0 alive but inactive. The null results below therefore
  // also show that an inactive enemy is not used as a last resort.
  for (std::size_t i = 1; i < f.arrMonster->size(); ++i)
    kill(minion(f, i));
  EXPECT_EQ(f.GetTarget(), nullptr);
  EXPECT_EQ(f.GetTargetMonster(), nullptr);
}

TEST_F(FloorBattle, AClearedFloorTakesNoAttackOrder) {
  start();
  Floor& f = fight(0, 0, false);
  for (std::size_t i = 0; i < f.arrMonster->size(); ++i)
    kill(minion(f, i));
  ASSERT_TRUE(f.IsClear());
  // Halting the line and switching the walls off first gives the checks below a known state: an
  // accepted order would set the flag and enable both walls again.
  f.StopMonsterAttack();
  f.SetWallCollidersEnabled(false);
  f.SetMonsterAttack(0);
  EXPECT_FALSE(f.isEnemyAttacking);
  EXPECT_FALSE(testutil::live(f.col_Wall).enabled());
  EXPECT_FALSE(testutil::live(f.col_RightWall).enabled());

  f.DeleteMonster();  // empty lists count as clear too
  f.SetMonsterAttack(0);
  EXPECT_FALSE(f.isEnemyAttacking);
}

TEST_F(FloorBattle, TheAttackOrderMarchesTheLineAfterItsDelay) {
  start();
  Floor& f = fight(0, 0, false);
  // The counter runs on from whatever came before, so the test compares against this reading and
  // not against zero.
  const int petOrders = hero().petAttackOrders;
  f.SetMonsterAttack(0.5f);
  EXPECT_TRUE(f.isEnemyAttacking);
  EXPECT_TRUE(testutil::live(f.col_Wall).enabled());
  EXPECT_TRUE(testutil::live(f.col_RightWall).enabled());
  EXPECT_EQ(hero().petAttackOrders, petOrders + 1);
  EXPECT_FALSE(minion(f, 0).isMoving);
  // The flag, the walls and the pets' order take effect at once; only the march waits. At 0.45 s
  // the 0.5 s delay is still running, and the next 0.1 s brings the clock to about 0.55 s, past
  // it.
  engine.stepSeconds(0.45);
  EXPECT_FALSE(minion(f, 0).isMoving);
  engine.stepSeconds(0.1);
  EXPECT_TRUE(minion(f, 0).isMoving);
  // The shared line speed grows while the line attacks.
  EXPECT_GT(f.monsterMoveSpeed, 0.5f);

  f.StopMonsterAttack();
  EXPECT_FALSE(f.isEnemyAttacking);
  EXPECT_FLOAT_EQ(f.monsterMoveSpeed, 0);
  for (std::size_t i = 0; i < f.arrMonster->size(); ++i) {
    EXPECT_FALSE(minion(f, i).isMoving);
    EXPECT_FLOAT_EQ(minion(f, i).moveSpeed, 0);
  }
  // SetHealth writes the health without calling Death. The halt above has already cleared the
  // attack flag, so finding it still false means the order was refused.
  hero().SetHealth(0);
  f.SetMonsterAttack(0);  // a dead hero is not attacked
  EXPECT_FALSE(f.isEnemyAttacking);
}

TEST_F(FloorBattle, AChestInReachAsTheLastEntryPushesTheWholeLine) {
  start();
  Floor& f = fight(0, 5, true);  // 18 minions and the chest at x 2
  ASSERT_EQ(f.listNamed.size(), 1u);
  ASSERT_TRUE(dynamic_cast<battle::Chest*>(f.listNamed.back().get()));
  // The nearest live minion 1.7 away, the chest 1.0 away.
  kill(minion(f, 0));
  kill(minion(f, 1));
  f.StopMonsterAttack();
  placeHero(1.0f, f);
  // The check follows without stepping the engine: a non-empty handle means a push was started on
  // that minion, whatever distance it covers later.
  f.PushMonster(true, false, 1);
  for (std::size_t i = 2; i < f.arrMonster->size(); ++i)
    EXPECT_FALSE(minion(f, i).iEnumeratorPushCoroutine.empty()) << i;
  EXPECT_TRUE(minion(f, 0).iEnumeratorPushCoroutine.empty());  // the dead stay

  // Out of the chest's reach nothing moves.
  Floor& g = fight(0, 6, true, 0, 1);
  kill(minion(g, 0));
  kill(minion(g, 1));
  g.StopMonsterAttack();
  // From x 0.7 the chest at x 2 is 1.3 away, against 1.0 in the first half, and that is enough to
  // put it out of reach.
  placeHero(0.7f, g);
  g.PushMonster(true, false, 1);
  for (std::size_t i = 2; i < g.arrMonster->size(); ++i)
    EXPECT_TRUE(minion(g, i).iEnumeratorPushCoroutine.empty()) << i;
}

TEST_F(FloorBattle, EachKillShowsItsIconAndHidesIt055SecondsLater) {
  start();
  Floor& f = fight(0, 0, false);
  std::vector<double> at;
  for (int k = 0; k < 3; ++k) {
    // The time is read before the call because the display stamps its entries with the same clock.
    // The "Kill" trigger comes within the call itself, hence the tiny tolerance below.
    at.push_back(world().time().time);
    f.RemoveMonsterCount(false);
    // Kills 0.1 s apart make the icons overlap: the third kill comes at 0.2 s, before the first
    // icon's "Reverse" at 0.3 s. Each icon must therefore keep its own index and timing.
    engine.stepSeconds(0.1);
  }
  engine.stepSeconds(1);
  EXPECT_EQ(f.currentMonsterKillCount, 3);
  // No minion was hurt here; the count comes from the kill counter, 18 - 3 = 15.
  EXPECT_EQ(f.currentMonsterCount(), 15);
  const double frame = 1.0 / 60;
  for (std::size_t k = 0; k < 3; ++k) {
    std::vector<testutil::FakeHud::Entry> mine;
    for (const auto& e : hud().journal)
      if (!e.isNamed && e.index == k) mine.push_back(e);
    ASSERT_EQ(mine.size(), 3u) << k;
    EXPECT_EQ(mine[0].what, "Kill");
    EXPECT_NEAR(mine[0].at, at[k], 1e-9);
    EXPECT_EQ(mine[1].what, "Reverse");
    EXPECT_NEAR(mine[1].at - at[k], 0.3, frame + 1e-6);
    EXPECT_EQ(mine[2].what, "hide");
    // Timed steps land on frames, so each can come late. The hide is allowed two frames, about
    // 0.033 s, where "Reverse" is allowed one.
    EXPECT_NEAR(mine[2].at - at[k], 0.55, 2 * frame + 1e-6);
  }
}

TEST_F(FloorBattle, KillsBeyondTheIconRowAreCountedWithoutIcons) {
  start();
  Floor& f = fight(0, 0, false);
  // With one icon in the row, the first kill has index 0 and the second has no icon to trigger.
  hud().icons = 1;
  f.RemoveMonsterCount(true);
  f.RemoveMonsterCount(true);
  engine.stepSeconds(1);
  EXPECT_EQ(f.currentNamedKillCount, 2);
  for (const auto& e : hud().journal)
    EXPECT_EQ(e.index, 0u);
  // The three entries are "Kill", "Reverse" and "hide" of the first kill.
  EXPECT_EQ(hud().journal.size(), 3u);
}

TEST_F(FloorBattle, TheOpponentsFloorScalesItsSharedLineSpeed) {
  start();
  Floor& f = fight(0, 0, false, 0, 1);
  gm().isPvPMode = true;
  gm().pvpAIFloor = &f;
  // The start value lies above the reduced maximum. Factor 0.5 turns the maximum 2 into 1 and the
  // growth 1.08 into 0.54, and the current speed is cut to the new maximum: 1, not 1.8 * 0.5 =
  // 0.9.
  f.monsterMoveSpeed = 1.8f;
  f.SetMonsterMoveSpeedFactor(0.5f);
  EXPECT_FLOAT_EQ(f.maxMonsterMoveSpeed, 1);
  EXPECT_FLOAT_EQ(f.addMonsterMoveSpeed, 0.54f);
  EXPECT_FLOAT_EQ(f.monsterMoveSpeed, 1);
  // A factor of -1 lifts the scaling and brings back the full values; it is not multiplied in.
  f.SetMonsterMoveSpeedFactor(-1);
  EXPECT_FLOAT_EQ(f.maxMonsterMoveSpeed, 2);
  EXPECT_FLOAT_EQ(f.addMonsterMoveSpeed, 1.08f);
  // The minions keep their own speeds there.
  EXPECT_FLOAT_EQ(minion(f, 0).targetMoveSpeed, 1.75f);
}

TEST_F(FloorBattle, OnTheHerosFloorTheFactorSlowsMinionsAndPlainMonstersOnly) {
  start();
  Floor& f = fight(2, 45, false);  // one elite
  auto& elite = static_cast<battle::Named&>(named(f, 0));
  const float eliteTarget = elite.targetMoveSpeed;
  f.SetMonsterMoveSpeedFactor(0.5f);
  // Minion 3 has its own base speed, 1.75 + 0.1667 = 1.9167, and half of it is about 0.958. The
  // product is in float, so 2 / 3 does not round to zero.
  EXPECT_FLOAT_EQ(minion(f, 3).targetMoveSpeed, (1.75f + 0.25f * 2 / 3) * 0.5f);
  EXPECT_FLOAT_EQ(elite.targetMoveSpeed, eliteTarget);
  f.SetMonsterMoveSpeedFactor(-1);
  EXPECT_FLOAT_EQ(minion(f, 3).targetMoveSpeed, 1.75f + 0.25f * 2 / 3);
}

TEST_F(FloorBattle, FreezingTheFloorPausesEveryLiveEnemyAndShowsTheBlind) {
  start();
  Floor& f = fight(0, 0, false);
  hero().StartTurn();
  engine.stepSeconds(0.5);
  const eng::Vec2 v = testutil::live(minion(f, 4).rb).velocity();
  // The line must really be moving left before the freeze; with a velocity of zero the later
  // comparisons would pass without proving anything.
  ASSERT_LT(v.x, -0.1f);
  f.PauseMonster(true, true);
  EXPECT_FLOAT_EQ(f.timeFactor, 0);
  EXPECT_TRUE(testutil::live(tower().obj_BlindWhite).activeSelf());
  EXPECT_FALSE(testutil::live(tower().obj_Blind).activeSelf());
  EXPECT_TRUE(minion(f, 4).isPause);
  f.PauseMonster(false, false);  // a second freeze keeps the velocity the first one saved
  engine.stepSeconds(0.5);
  EXPECT_NEAR(testutil::live(minion(f, 4).rb).velocity().x, 0, 1e-4f);
  f.ResumeMonster();
  EXPECT_FLOAT_EQ(f.timeFactor, 1);
  EXPECT_FALSE(testutil::live(tower().obj_BlindWhite).activeSelf());
  EXPECT_FALSE(minion(f, 4).isPause);
  // By the second freeze the body may already be stopped, so saving again would have replaced this
  // value with the velocity of a halted minion.
  EXPECT_FLOAT_EQ(minion(f, 4).beforeVelocity.x, v.x);
}

}  // namespace
