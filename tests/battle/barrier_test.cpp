// The floor's scenery parallax and the moving barrier: when a sweep may start, a freeze, a
// break and its pieces, and the sweep's end.
#include <gtest/gtest.h>

#include "helpers/BattleFixture.h"

namespace {

using battle::Floor;

// Puts a fought floor into a state where the barrier may sweep, then steps the engine and reads
// the scene objects the floor's sequences move. The tests call start() first and then ready(),
// since the latter needs the prefs and floors of a running game. MoveBarrier() starts the sweep,
// and timeFactor, barrierMoveTime and BarrierBreak() then hold it, time it out or cut it short.
// The parallax formula is checked on its own, then through the running floor.
class BarrierTest : public testutil::BattleFixture {
 protected:
  Floor& ready() {
    prefs().set(core::keys::Tutorial2, true);
    Floor& f = fight(1, 3, false);
    f.isEnemyAttacking = true;
    return f;
  }
  static eng::GameObject& barrier(Floor& f) { return testutil::live(f.ts_Barrier); }
  static float barrierX(Floor& f) { return barrier(f).transform().localPosition().x; }
};

TEST(Parallax, SlidesFromTheMaxToTheMinPointsWithTheFighter) {
  const eng::Vec3 maxWall{0.52f, 0, 0}, minWall{-0.44f, 0, 0};
  const eng::Vec3 maxPillar{0.95f, 0, 0}, minPillar{-0.95f, 0, 0};
  struct Case {
    float x, wall, pillar;
  };
  // The fighter's x runs from -4 to 4 and is clamped beyond that, so -5 gives the same as -4. At x
  // 0 the wall is halfway: (0.52 - 0.44) / 2 = 0.04, while the pillar's even limits give 0.
  const Case cases[] = {{-5, 0.52f, 0.95f},
                        {-4, 0.52f, 0.95f},
                        {0, 0.04f, 0},
                        {4, -0.44f, -0.95f},
                        {5, -0.44f, -0.95f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(Floor::ParallaxPosition(maxWall, minWall, c.x).x, c.wall, 1e-5f) << c.x;
    EXPECT_NEAR(Floor::ParallaxPosition(maxPillar, minPillar, c.x).x, c.pillar, 1e-5f) << c.x;
  }
}

TEST_F(BarrierTest, TheFoughtFloorsSceneryFollowsTheHero) {
  start();
  Floor& f = ready();
  f.SetBackground();
  hero().SetX(0);
  engine.step(2);
  EXPECT_NEAR(testutil::live(f.ts_Wall).transform().localPosition().x, 0.04f, 1e-3f);
  EXPECT_NEAR(testutil::live(f.ts_Pillar).transform().localPosition().x, 0, 1e-3f);
  // Another floor's sequence ends by itself.
  gm().currentFloor = &floor(1);
  engine.step(2);
  EXPECT_FALSE(f.isRunning(f.coroutine_Background));
}

TEST_F(BarrierTest, ASweepStartsOnlyWhenEverythingAllowsIt) {
  struct Case {
    const char* what;
    bool tutorial, pvp, clearLine, frozen, attacking, sweeps;
  };
  // The first row allows the sweep and each later row changes one condition, so a refusal can only
  // come from that condition.
  const Case cases[] = {
      {"all allowed", true, false, false, false, true, true},
      {"second tutorial not done", false, false, false, false, true, false},
      {"a match", true, true, false, false, true, false},
      {"no minion left", true, false, true, false, true, false},
      {"a frozen floor", true, false, false, true, true, false},
      {"the line not attacking", true, false, false, false, false, false},
  };
  start();
  for (const Case& c : cases) {
    Floor& f = ready();
    prefs().set(core::keys::Tutorial2, c.tutorial);
    gm().isPvPMode = c.pvp;
    // The handles may be empty, so each is tested before the hit. 1000 damage is meant to kill a
    // minion in one blow.
    if (c.clearLine)
      for (const auto& h : *f.arrMonster)
        if (battle::Monster* m = h.get()) m->HitDamage(hero::HIT::NORMAL, 1000);
    f.timeFactor = c.frozen ? 0 : 1;
    f.isEnemyAttacking = c.attacking;
    f.MoveBarrier();
    EXPECT_EQ(f.isRunning(f.iEnumeratorBarrierMove), c.sweeps) << c.what;
    EXPECT_EQ(barrier(f).activeSelf(), c.sweeps) << c.what;
    // Undoes the row before the next. A sweep left running or a barrier left visible would make a
    // refusing row look as if it had started one.
    gm().isPvPMode = false;
    f.timeFactor = 1;
    f.stopSequence(f.iEnumeratorBarrierMove);
    barrier(f).setActive(false);
  }
}

TEST_F(BarrierTest, TheBarrierSweepsLeftAndGoesBackWhenItsTimeIsUp) {
  start();
  Floor& f = ready();
  f.MoveBarrier();
  // From x 4, the first step taken at once: 1/60 of the way to x -5.
  EXPECT_FLOAT_EQ(barrierX(f), 4 - 9.0f / 60);
  EXPECT_TRUE(barrier(f).activeSelf());
  engine.stepSeconds(1);
  const float after1 = barrierX(f);
  EXPECT_LT(after1, 0);
  // One second has already passed, so this wait surely runs past barrierMoveTime. The barrier must
  // then be hidden and back at x 4, ready for another sweep.
  engine.stepSeconds(f.barrierMoveTime);
  EXPECT_FALSE(f.isRunning(f.iEnumeratorBarrierMove)) << barrierX(f);
  EXPECT_FALSE(barrier(f).activeSelf());
  EXPECT_FLOAT_EQ(barrierX(f), 4);
}

TEST_F(BarrierTest, AFreezeHoldsTheBarrierWhereItIs) {
  start();
  Floor& f = ready();
  f.MoveBarrier();
  engine.stepSeconds(0.5);
  f.timeFactor = 0;
  const float x = barrierX(f);
  // The wait is longer than a whole sweep. That the sequence still runs afterwards shows that a
  // freeze stops its clock as well as its movement.
  engine.stepSeconds(f.barrierMoveTime + 1);
  EXPECT_FLOAT_EQ(barrierX(f), x);
  EXPECT_TRUE(f.isRunning(f.iEnumeratorBarrierMove));
  f.timeFactor = 1;
  engine.stepSeconds(0.5);
  EXPECT_LT(barrierX(f), x);
}

TEST_F(BarrierTest, ABrokenBarriersPiecesSlideOnForAtMostThreeSeconds) {
  start();
  Floor& f = ready();
  // A long sweep time, so that only the break can end the movement within this test.
  f.barrierMoveTime = 30;
  f.MoveBarrier();
  engine.stepSeconds(0.2);
  f.BarrierBreak();
  engine.step();
  EXPECT_FALSE(barrier(f).activeSelf());
  EXPECT_FLOAT_EQ(barrierX(f), 4);
  eng::GameObject* pieces = f.gameObject().find(f.pref_BarrierBreak);
  ASSERT_NE(pieces, nullptr);
  // The floor destroys the pieces while the test still looks at them. A handle can be asked
  // whether they live, where the plain pointer would dangle.
  const eng::Handle<eng::GameObject> h = pieces;
  const float x = pieces->transform().localPosition().x;
  engine.stepSeconds(1);
  ASSERT_TRUE(h.alive());
  EXPECT_LT(h->transform().localPosition().x, x);
  // Measures how much longer the sequence runs, giving up after 5 s so that a stuck one fails
  // instead of hanging. About 1 s has passed since the break, so 2.1 s more makes up the three
  // seconds.
  const double ended = [&] {
    const double from = world().time().time;
    while (f.isRunning(f.iEnumeratorBarrierMove) && world().time().time - from < 5)
      engine.step();
    return world().time().time - from;
  }();
  EXPECT_LE(ended, 2.1);
  EXPECT_FALSE(h.alive());
  EXPECT_FALSE(barrier(f).activeSelf());
}

TEST_F(BarrierTest, TheHerosBarrierSkipBreaksTheBarrierThroughTheFloor) {
  start();
  Floor& f = ready();
  // The call goes through the interface the hero holds, which proves that the floor overrides it
  // and sets its own flag.
  hero::BattleFloor& asHeroSees = f;
  asHeroSees.SetBarrierBreaked();
  EXPECT_TRUE(f.isBarrierBreaked);
}

}  // namespace
