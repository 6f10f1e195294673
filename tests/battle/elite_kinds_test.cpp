// The archer, artillery, charger and bomber elites: their cycles, shots, fuses, charges,
// bounces and blasts, and the knock-backs they take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/EliteAttacks.h"
#include "battle/Named_Archer.h"
#include "battle/Named_Artillery.h"
#include "battle/Named_Charger.h"
#include "battle/Named_Sturner.h"
#include "core/Layers.h"
#include "helpers/EliteFixture.h"

namespace {

using battle::Floor;
using testutil::StandInHero;

// Holds what these tests share: a floor emptied for one hand-placed elite, the hero's position,
// and a clock on the hero's push counter.
class EliteKindsTest : public testutil::EliteFixture {
 protected:
  // Starts a fresh fight and strips it down, so the elite a test then places is the only one
  // acting. Tests that loop over cases call it again on each pass, and the reference returned by
  // the latest call is the one to use.
  Floor& quietFloor() {
    Floor& f = fight(1, 3, false);
    // A handle may already be empty, so each is checked before its object is destroyed. The list
    // is cleared afterwards so that it keeps no handles to destroyed elites.
    for (const auto& h : f.listNamed)
      if (auto* n = h.get()) world().destroy(n->gameObject());
    f.listNamed.clear();
    // The minions stand aside: they are not what these tests watch.
    for (const auto& h : *f.arrMonster)
      if (battle::Monster* m = h.get()) m->gameObject().setActive(false);
    engine.step();
    return f;
  }
  float heroX() { return hero().transform().position().x; }
  float heroY() { return hero().transform().position().y; }
  // Times (since now) at which the hero was knocked back, over `seconds`.
  std::vector<double> pushTimes(double seconds) {
    std::vector<double> out;
    const double start = now();
    int seen = hero().pushes;
    while (now() - start < seconds) {
      engine.step();
      if (hero().pushes != seen) {
        seen = hero().pushes;
        out.push_back(now() - start);
      }
    }
    return out;
  }
};

// Takes each push on the hero as one arrow landing and checks the gaps between them, first for a
// plain archer and then for an upgraded one, whose wait is three quarters as long.
TEST_F(EliteKindsTest, AnArcherShootsOncePerCycleAndFasterWhenUpgraded) {
  start();
  for (bool upgraded : {false, true}) {
    Floor& f = quietFloor();
    auto& archer = place<battle::Named_Archer>(f, "Archer", 2.5f, 10, upgraded);
    EXPECT_FLOAT_EQ(archer.CycleWait(), upgraded ? 3.75f : 5.0f);
    archer.SetAttack();
    const std::vector<double> shots = pushTimes(30);
    ASSERT_GE(shots.size(), 3u) << upgraded;
    // Between shots: 0.6 s, 1 s, the cycle wait and, sometimes, a step of one unit.
    const double cycle = 1.6 + archer.CycleWait();
    for (std::size_t i = 1; i < shots.size(); ++i) {
      EXPECT_GE(shots[i] - shots[i - 1], cycle - 0.05) << upgraded;
      EXPECT_LE(shots[i] - shots[i - 1], cycle + 1.0) << upgraded;
    }
    // The archer goes before the next pass, otherwise its arrows would be counted among the
    // upgraded one's.
    world().destroy(archer.gameObject());
  }
}

TEST_F(EliteKindsTest, AnArrowSticksInTheTargetsBodyForFiveSeconds) {
  start();
  // With a body sprite set, the arrow is expected to become a child of that sprite's object. The
  // test on the opponent's floor covers a fighter that has none.
  eng::GameObject& body = world().createObject("BodySprite");
  body.setParent(&hero().gameObject(), false);
  hero().bodySprite = &body.addComponent<eng::SpriteRenderer>();
  Floor& f = quietFloor();
  auto& archer = place<battle::Named_Archer>(f, "Archer", 2.5f);
  archer.SetAttack();
  ASSERT_GE(stepUntil([&] { return hero().pushes > 0; }, 5), 0);
  ASSERT_EQ(body.childCount(), 1u);
  // The handle is kept because it can still be asked whether the arrow is alive once the arrow is
  // gone; the plain reference below is used only before that.
  const eng::Handle<eng::GameObject> arrow = body.child(0);
  const eng::GameObject& stuck = testutil::live(arrow);
  EXPECT_EQ(stuck.name(), "Arrow");
  EXPECT_NEAR(stuck.transform().position().y, heroY() + 0.4f, 0.05f);
  const float angle = stuck.transform().localRotation();
  EXPECT_GE(angle, 30);
  EXPECT_LE(angle, 50);
  // The two waits bracket the five seconds: the arrow is still there after 4.9 s and gone after
  // 5.1 s.
  engine.stepSeconds(4.9);
  EXPECT_TRUE(arrow.alive());
  engine.stepSeconds(0.2);
  EXPECT_FALSE(arrow.alive());
}

TEST_F(EliteKindsTest, OnTheOpponentsFloorOfAMatchTheArcherShootsTheOpponent) {
  start();
  Floor& f = quietFloor();
  eng::GameObject& o = world().createObject("Opponent");
  o.transform().setPosition(eng::Vec2{-2.3f, heroY()});
  auto& opponent = o.addComponent<StandInHero>();
  opponent.hp = 10;
  engine.step();
  opponent.SetHealth(10);
  // The opponent, the match mode and the opponent's floor are all set before the archer is placed
  // and ordered to attack, so its first shot already has the other target.
  gm().aiController = &opponent;
  gm().isPvPMode = true;
  gm().pvpAIFloor = &f;
  auto& archer = place<battle::Named_Archer>(f, "Archer", 2.5f);
  archer.SetAttack();
  ASSERT_GE(stepUntil([&] { return opponent.pushes > 0; }, 5), 0);
  EXPECT_EQ(hero().pushes, 0);
  EXPECT_EQ(o.childCount(), 1u);  // the arrow, on the opponent without a body sprite
  gm().isPvPMode = false;
}

TEST_F(EliteKindsTest, TheArtillerysFuseTicksFasterAndItsBlastWaitsOutAPause) {
  start();
  // The same shot is run without a pause and with one of half a second; only the moment of the
  // blast may differ.
  for (double pause : {0.0, 0.5}) {
    Floor& f = quietFloor();
    auto& gun = place<battle::Named_Artillery>(f, "Artillery", 2.5f);
    gun.SetAttack();
    eng::GameObject& bomb = testutil::live(gun.obj_Bomb);
    ASSERT_GE(stepUntil([&] { return bomb.activeSelf(); }, 5), 0);
    EXPECT_FALSE(bomb.isDescendantOf(gun.gameObject()));
    const double shot = now();
    std::vector<double> flips;
    std::string sprite = testutil::live(gun.sr_Bomb).sprite().name;
    bool paused = false;
    while (!testutil::live(gun.obj_BombEffect).activeSelf() && now() - shot < 5) {
      // The pause comes at 1.5 s, after the third sprite change at about 1.22 s, so it delays the
      // blast but leaves the measured changes alone.
      if (pause > 0 && !paused && now() - shot >= 1.5) {
        gun.Pause();
        paused = true;
        engine.stepSeconds(pause);
        gun.Resume();
      }
      engine.step();
      if (const eng::SpriteRenderer* sr = gun.sr_Bomb.get(); sr && sr->sprite().name != sprite) {
        sprite = sr->sprite().name;
        // Only the first three changes are kept. The gaps between them are 0.5, 0.4 and 0.32 s,
        // each four fifths of the one before, which puts the changes at 0.5, 0.9 and 1.22 s.
        if (flips.size() < 3) flips.push_back(now() - shot);
      }
    }
    ASSERT_EQ(flips.size(), 3u);
    EXPECT_NEAR(flips[0], 0.5, 0.04);
    EXPECT_NEAR(flips[1], 0.9, 0.04);
    EXPECT_NEAR(flips[2], 1.22, 0.04);
    EXPECT_NEAR(now() - shot, 2.5 + pause, 0.04) << pause;
    // The bomb leaves the gun's hierarchy for its flight, and by the time of the blast it must be
    // back under the gun and inactive.
    EXPECT_TRUE(bomb.isDescendantOf(gun.gameObject()));
    EXPECT_FALSE(bomb.activeSelf());
    world().destroy(gun.gameObject());
  }
}

TEST_F(EliteKindsTest, ABlastHitsEachLiveFighterInReachOnce) {
  start();
  // A second collider on the hero: still one hit.
  hero().gameObject().addComponent<eng::BoxCollider>(eng::Vec2{0.3f, 0.3f});
  engine.step();
  const float edge = heroX() - 0.25f;  // the hero's box is 0.5 wide
  struct Case {
    float radius, gap;
    int hits;
  };
  // The gap runs from the blast's centre to the near side of the hero's box, not to his middle.
  // With radius 0.75 and gap 0.7 his middle is 0.95 away, yet he is hit; at gap 0.8 the box itself
  // is out of reach.
  const Case cases[] = {{0.75f, 0.7f, 1}, {0.75f, 0.8f, 0}, {2, 1.9f, 1}, {2, 2.1f, 0}};
  for (const Case& c : cases) {
    hero().hits.clear();
    hero().pushes = 0;
    EXPECT_EQ(battle::Blast(world(), {edge - c.gap, heroY() + 0.45f}, c.radius), c.hits)
        << c.radius << " " << c.gap;
    EXPECT_EQ(static_cast<int>(hero().hits.size()), c.hits);
    EXPECT_EQ(hero().pushes, c.hits);
  }
  // A hero without health is not counted, even with the blast centred on him.
  hero().SetHealth(0);
  EXPECT_EQ(battle::Blast(world(), {heroX(), heroY() + 0.45f}, 2), 0);
}

TEST_F(EliteKindsTest, TheArtilleryRecoilsBackwardsAtTwiceItsSpeed) {
  start();
  Floor& f = quietFloor();
  auto& gun = place<battle::Named_Artillery>(f, "Artillery", 2.5f);
  // A negative distance means away from the hero, towards larger x: from 2.5 by half a unit to
  // 3.0, hence the positive velocity expected below.
  gun.startSequence(gun.MoveCoroutine(-0.5f));
  engine.step(2);
  EXPECT_FLOAT_EQ(testutil::live(gun.rb).velocity().x, 2 * gun.originMoveSpeed);
  engine.stepSeconds(1);
  EXPECT_FALSE(gun.isMoving);
  EXPECT_NEAR(localX(gun), 3.0f, 0.1f);
}

TEST_F(EliteKindsTest, TheBombComesToRestWhereItLandsBeforeItsFuseEnds) {
  start();
  Floor& f = quietFloor();
  auto& gun = place<battle::Named_Artillery>(f, "Artillery", 2.5f);
  gun.SetAttack();
  eng::GameObject& bomb = testutil::live(gun.obj_Bomb);
  // Three shots, each with its own drawn force.
  for (int shot = 0; shot < 3; ++shot) {
    ASSERT_GE(stepUntil([&] { return bomb.activeSelf(); }, 12), 0) << shot;
    std::vector<eng::Vec2> path;
    while (bomb.activeSelf()) {
      path.push_back(bomb.transform().position().xy());
      engine.step();
    }
    ASSERT_GT(path.size(), 100u);
    // Landed: the first frame at the height it ends at.
    const eng::Vec2 end = path.back();
    // The bomb comes down from above, so the first sample within 0.02 of the final height is taken
    // as the landing. The distance from there to the last sample is the roll, which must stay
    // under half a unit.
    const auto landed =
        std::find_if(path.begin(), path.end(), [&](eng::Vec2 p) { return p.y < end.y + 0.02f; });
    ASSERT_NE(landed, path.end());
    EXPECT_LT(landed->x, 2.5f - 1) << "it flew towards the hero, shot " << shot;
    EXPECT_LT(std::abs(end.x - landed->x), 0.5f)
        << "it rolled from " << landed->x << " to " << end.x << ", shot " << shot;
  }
}

TEST_F(EliteKindsTest, ElitesThatHoldTheirDistanceAreNotCarriedOffByAShove) {
  start();
  Floor& f = quietFloor();
  auto& gun = place<battle::Named_Artillery>(f, "Artillery", 2.5f);
  auto& archer = place<battle::Named_Archer>(f, "Archer", 3.5f);
  engine.step();
  for (battle::Monster* elite :
       {static_cast<battle::Monster*>(&gun), static_cast<battle::Monster*>(&archer)}) {
    const float before = localX(*elite);
    // What the contact with a dashing hero leaves of the elite's speed.
    testutil::live(elite->rb).setVelocity({3, 0});
    engine.stepSeconds(1);
    EXPECT_NEAR(localX(*elite), before, 0.1f) << elite->gameObject().name();
  }
  // Its own walks still carry it.
  gun.startSequence(gun.MoveCoroutine(-0.5f));
  engine.stepSeconds(1);
  EXPECT_NEAR(localX(gun), 3.0f, 0.1f);
}

TEST_F(EliteKindsTest, AChargerBouncesOffARaisedShield) {
  start();
  Floor& f = quietFloor();
  auto& charger = place<battle::Named_Charger>(f, "Charger", 1.5f);
  engine.step();
  eng::GameObject& shield = world().createObject("Shield");
  shield.setTag("Shield");
  shield.setLayer(core::layers::shield());
  // The shield is put on the charger itself, so they overlap from the first step without any
  // charge being ordered. Being kinematic, the shield is not shoved aside by the contact.
  shield.transform().setPosition(charger.transform().position() + eng::Vec3{0, 0.5f, 0});
  shield.addComponent<eng::RigidBody>(eng::BodyType::Kinematic);
  shield.addComponent<eng::BoxCollider>(eng::Vec2{0.3f, 1});
  engine.step(3);
  EXPECT_TRUE(charger.isRunning(charger.coroutineBack));
  EXPECT_FLOAT_EQ(testutil::live(charger.rb).velocity().x, battle::Named_Charger::kBounceSpeed);
}

TEST_F(EliteKindsTest, APushWhileChargingBouncesOffTheWallAndKnocksBackAtIt) {
  start();
  struct Case {
    bool charging, heroAtWall, bounces;
  };
  // Only a charging elite pushed while the hero's wall flag is off bounces. If either condition
  // fails, the push is an ordinary knock-back that carries it more than half of its push distance.
  const Case cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
  for (const Case& c : cases) {
    Floor& f = quietFloor();
    auto& charger = place<battle::Named_Charger>(f, "Charger", 1);
    engine.step();
    charger.isChargeAttack = c.charging;
    hero().isWallCollision = c.heroAtWall;
    const float x = localX(charger);
    charger.Push(true, false, 1);
    engine.stepSeconds(0.5);
    EXPECT_EQ(charger.isRunning(charger.coroutineBack), c.bounces) << c.charging << c.heroAtWall;
    if (c.bounces) {
      EXPECT_FALSE(charger.isChargeAttack);
      // The bounce is still running half a second after the push and must be over by 1.6 s.
      engine.stepSeconds(1.1);
      EXPECT_FALSE(charger.isRunning(charger.coroutineBack));
    } else {
      EXPECT_GT(localX(charger), x + 0.5f * charger.pushDistance);
    }
    world().destroy(charger.gameObject());
  }
  hero().isWallCollision = true;
}

TEST_F(EliteKindsTest, AStoppedChargeIsOverSoALaterPushKnocksBack) {
  start();
  Floor& f = quietFloor();
  auto& charger = place<battle::Named_Charger>(f, "Charger", 1);
  charger.isChargeAttack = true;
  // With the hero's wall flag off, a charge still marked as running would turn the push into a
  // bounce. The missing bounce therefore shows that Stop ended the charge.
  hero().isWallCollision = false;
  charger.Stop(charger.transform().position());
  EXPECT_FALSE(charger.isChargeAttack);
  charger.Push(true, false, 1);
  engine.step();
  EXPECT_FALSE(charger.isRunning(charger.coroutineBack));
  hero().isWallCollision = true;
}

// Feeds the speed rule its own result at 60 frames a second. The third frame is the first to rise,
// by 18 * 3/60 = 0.9 to -24.1, and the fourth adds 1.2 to reach -22.9. The rise then stops at -5.
TEST(ChargerDash, RisesFromMinusTwentyFiveToMinusFiveAfterTheFirstTwentiethOfASecond) {
  float speed = battle::Named_Charger::kDashStart;
  float elapsed = 0;
  const float dt = 1.0f / 60;
  std::vector<float> speeds;
  for (int frame = 0; frame < 60; ++frame) {
    elapsed += dt;
    speed = battle::Named_Charger::NextDashSpeed(speed, elapsed);
    speeds.push_back(speed);
  }
  EXPECT_FLOAT_EQ(speeds[0], -25);
  EXPECT_FLOAT_EQ(speeds[1], -25);
  EXPECT_GT(speeds[2], -25);
  // Each frame the speed rises by 18 times the dash's age.
  EXPECT_NEAR(speeds[3], speeds[2] + 18 * 4 * dt, 1e-4f);
  for (std::size_t i = 1; i < speeds.size(); ++i)
    EXPECT_GE(speeds[i], speeds[i - 1]);
  EXPECT_FLOAT_EQ(speeds.back(), -5);
}

TEST_F(EliteKindsTest, TheBomberLightsItsFuseAtTheHeroBlastsAndWalksInAgain) {
  start();
  Floor& f = quietFloor();
  auto& bomber = place<battle::Named_Sturner>(f, "Bomber", 1);
  bomber.SetAttack();
  ASSERT_GE(stepUntil([&] { return bomber.isBomb; }, 5), 0);
  const double lit = now();
  EXPECT_FALSE(bomber.isMoving);
  const double flash =
      stepUntil([&] { return testutil::live(bomber.obj_Bomb_Effect).activeSelf(); }, 4);
  // The fuse runs in two parts: 2.5 s until the flash appears and 0.5 s more until the hit, so the
  // blast comes 3 s after lighting.
  EXPECT_NEAR(flash, 2.5, 0.04);
  const double blast = stepUntil([&] { return !hero().hits.empty(); }, 2);
  EXPECT_NEAR(blast, 0.5, 0.04);
  EXPECT_EQ(hero().hits.size(), 1u);
  EXPECT_FALSE(bomber.isBomb);
  EXPECT_EQ(bomber.currentHP(), bomber.hp);  // its own blast spares it
  // After the blast it stands for two seconds. Either walking or a newly lit fuse ends the wait,
  // since a bomber already at the hero may have no need to walk.
  const double walk = stepUntil([&] { return bomber.isMoving || bomber.isBomb; }, 3);
  EXPECT_NEAR(now() - lit - walk, 3.0, 0.1);
  EXPECT_NEAR(walk, 2.0, 0.05);
}

TEST_F(EliteKindsTest, AGuardPutsTheFuseOutAndTouchesLightOneFuse) {
  start();
  Floor& f = quietFloor();
  auto& bomber = place<battle::Named_Sturner>(f, "Bomber", -1);
  eng::Collider& heroBody = testutil::live(hero().gameObject().getComponent<eng::Collider>());
  // Two touches in one step, and one more while paused: one fuse, one blast.
  bomber.onContactBegin(heroBody);
  bomber.onContactBegin(heroBody);
  bomber.Pause();
  bomber.onContactBegin(heroBody);
  engine.stepSeconds(0.5);
  bomber.Resume();
  engine.stepSeconds(4);
  EXPECT_EQ(hero().hits.size(), 1u);
  // A guard mid-fuse: no blast, and it stands until ordered again.
  hero().hits.clear();
  engine.stepSeconds(3);
  bomber.onContactBegin(heroBody);
  // One second into a three-second fuse. The four seconds stepped after Stop outlast the remaining
  // two, so a fuse still burning would show up as a hit.
  engine.stepSeconds(1);
  bomber.Stop(bomber.transform().position());
  EXPECT_FALSE(bomber.isBomb);
  engine.stepSeconds(4);
  EXPECT_TRUE(hero().hits.empty());
  EXPECT_FALSE(bomber.isMoving);
}

}  // namespace
