// Elites of the kinds GOLAM, PRIEST and ASSASSIN: the slow elite's spot, the priest's walk,
// cast and buff (and its removal at death), upgrades, and what every elite's death does.
#include <gtest/gtest.h>

#include "battle/Named.h"
#include "battle/Named_Archer.h"
#include "battle/Named_Artillery.h"
#include "battle/Named_Charger.h"
#include "battle/Named_Sturner.h"
#include "helpers/EliteFixture.h"

namespace {

using battle::Floor;
using battle::Monster;
using battle::Named;
using battle::NAMED_PASSIVE_SKILL;

// Places single elites on floors cleared of their own, orders them forward with SetAttack and
// steps the engine until they hold a spot, cast or die. A priest's buff changes the fields of the
// floor's minions, so the tests read those before the cast, after it and after the priest's death.
// The minions of the quiet floor stay alive in most cases, which keeps an elite's death from
// ending the battle. The world must be started before a floor is asked for.
class NamedTest : public testutil::EliteFixture {
 protected:
  // A floor of tower 1 without elites of its own: only the minions and what a test places.
  Floor& quietFloor(int tower = 1) {
    Floor& f = fight(tower, 3, false);
    // Destroying the elites does not empty the floor's list, so it is cleared by hand. One step
    // then passes before the floor is handed to the test.
    for (const auto& h : f.listNamed)
      if (auto* n = h.get()) world().destroy(n->gameObject());
    f.listNamed.clear();
    engine.step();
    return f;
  }
  // The passive list is replaced with a single known buff, which must happen before the cast
  // applies it. From the default x the priest still has to walk to kCastX.
  Named& priest(Floor& f, NAMED_PASSIVE_SKILL buff, float x = 4.9f, bool upgrade = false) {
    Named& p = place<Named>(f, "Priest", x, 10, upgrade);
    p.passive = {buff};
    return p;
  }
  // Steps until the priest's buff is on; seconds taken, -1 when not within `limit`.
  double untilCast(const Named& p, double limit = 10) {
    return stepUntil([&] { return p.isSkillCasted; }, limit);
  }
};

TEST_F(NamedTest, AnUpgradedGolamHasTwoAndAQuarterTimesItsHealth) {
  start();
  Floor& f = quietFloor();
  // From 40 health the upgraded golam gets 40 * 2.25 = 90, while the priest gets 40 * 1.5 = 60.
  EXPECT_FLOAT_EQ(place<Named>(f, "Golam", 3, 40, true).hp, 90);
  EXPECT_FLOAT_EQ(place<Named>(f, "Priest", 3, 40, true).hp, 60);
}

TEST_F(NamedTest, ASlowEliteWalksToItsSpotAndHoldsIt) {
  start();
  struct Case {
    int tower;
    float push;
  };
  for (const Case c : {Case{0, 0.75f}, Case{3, 0.5f}}) {
    Floor& f = quietFloor(c.tower);
    Named& golam = place<Named>(f, "Golam", 2.5f);
    EXPECT_FLOAT_EQ(golam.pushDistance, c.push) << c.tower;
    golam.SetAttack();
    // Eight seconds is more than the walk takes, so an elite that failed to hold its spot would
    // have gone past it by now.
    engine.stepSeconds(8);
    EXPECT_NEAR(localX(golam), Named::kSlowHoldX, 0.05f) << c.tower;
    EXPECT_FALSE(golam.isMoving);
    world().destroy(golam.gameObject());
  }
}

TEST_F(NamedTest, APriestWalksInThenBuffsAfterItsCastEachStepHeldByAPause) {
  struct Case {
    double pauseFrom, pauseTo;  // seconds after arriving; none when equal
    // A pause delays the end of a step but does not stop its clock. Paused from 0.1 to 1.0, the
    // first step ends at 1.0 instead of 0.2, and the remaining 1.4 and 0.2 s give 2.6. Paused from
    // 0.5 to 2.5, the second ends at 2.5, and 0.2 more give 2.7. In the last row the third step
    // waits for the resume at 3.0.
    double buffAt;
  };
  // The steps after arriving end at 0.2, 1.6 and 1.8 s; a pause holds the step it overlaps.
  const Case cases[] = {{0, 0, 1.8}, {0.1, 1.0, 2.6}, {0.5, 2.5, 2.7}, {1.65, 3.0, 3.0}};
  start();
  for (const Case& c : cases) {
    Floor& f = quietFloor();
    Named& p = priest(f, NAMED_PASSIVE_SKILL::MONSTER_SPEED_UP);
    p.SetAttack();
    // Time is counted from the arrival, so the length of the walk does not enter the figures. The
    // position is checked as well, because standing still alone does not prove that the priest has
    // arrived.
    ASSERT_GE(stepUntil([&] { return !p.isMoving && localX(p) <= Named::kCastX; }, 5), 0);
    EXPECT_NEAR(localX(p), Named::kCastX, 0.05f);
    const double arrived = now();
    bool paused = false;
    // The limit of 6 s keeps a priest that never casts from hanging the test; the time check after
    // the loop then fails.
    while (!p.isSkillCasted && now() - arrived < 6) {
      const double t = now() - arrived;
      if (c.pauseTo > c.pauseFrom && t >= c.pauseFrom && t < c.pauseTo && !paused) {
        p.Pause();
        paused = true;
      }
      if (paused && t >= c.pauseTo) {
        p.Resume();
        paused = false;
      }
      engine.step();
    }
    EXPECT_NEAR(now() - arrived, c.buffAt, 0.05) << c.pauseFrom;
    world().destroy(p.gameObject());
    engine.step();
  }
}

TEST_F(NamedTest, TheBuffsReachEveryMinionAndAreUndoneAtThePriestsDeath) {
  start();
  for (bool upgraded : {false, true}) {
    const float u = upgraded ? 1.5f : 1.0f;
    Floor& f = quietFloor();
    Monster& m = minion(f, 0);
    // Read before any priest casts, as the values that the buffs multiply and the deaths must
    // bring back.
    const float speed = m.targetMoveSpeed, push = m.pushDistance, hp = m.hp;
    Named& a = priest(f, NAMED_PASSIVE_SKILL::MONSTER_SPEED_UP, 2.5f, upgraded);
    Named& b = priest(f, NAMED_PASSIVE_SKILL::MONSTER_HP_UP, 2.5f, upgraded);
    Named& c = priest(f, NAMED_PASSIVE_SKILL::MONSTER_LOW_PUSH_DISTANCE, 2.5f, upgraded);
    for (Named* p : {&a, &b, &c})
      p->SetAttack();
    // All three start from the same spot in the same frame, so waiting for the last one covers the
    // others.
    ASSERT_GE(untilCast(c), 0);
    // An upgraded priest's buff is half as strong again. Speed is multiplied by 1.5, or by 2.25
    // when upgraded.
    EXPECT_FLOAT_EQ(m.targetMoveSpeed, speed * 1.5f * u) << upgraded;
    // Health gains a share of hp: 10 becomes 15, or 17.5 from an upgraded priest.
    EXPECT_FLOAT_EQ(m.currentHP(), hp + 0.5f * u * hp) << upgraded;
    // This buff subtracts instead of multiplying: a push distance of 1 becomes 0.5, or 0.25 when
    // upgraded.
    EXPECT_FLOAT_EQ(m.pushDistance, push - 0.5f * u) << upgraded;
    ASSERT_TRUE(testutil::live(a.obj_SkillBuffIcon.at(0)).activeSelf());
    EXPECT_FALSE(testutil::live(a.obj_SkillBuffIcon.at(1)).activeSelf());
    for (Named* p : {&a, &b, &c})
      p->HitDamage(hero::HIT::NORMAL, 1000);
    EXPECT_FLOAT_EQ(m.targetMoveSpeed, speed) << upgraded;
    EXPECT_FLOAT_EQ(m.currentHP(), hp) << upgraded;
    EXPECT_FLOAT_EQ(m.pushDistance, push) << upgraded;
    EXPECT_FALSE(testutil::live(a.obj_SkillBuffIcon.at(0)).activeSelf());
  }
}

TEST_F(NamedTest, BuffIconsSitSideBySideAndShowTheirBuff) {
  start();
  Floor& f = quietFloor();
  const struct {
    std::vector<NAMED_PASSIVE_SKILL> buffs;
    std::vector<float> xs;
  } cases[] = {
      {{NAMED_PASSIVE_SKILL::MONSTER_HP_UP}, {0}},
      {{NAMED_PASSIVE_SKILL::MONSTER_SPEED_UP, NAMED_PASSIVE_SKILL::MONSTER_HP_UP}, {-0.1f, 0.1f}},
      {{NAMED_PASSIVE_SKILL::MONSTER_SPEED_UP, NAMED_PASSIVE_SKILL::MONSTER_HP_UP,
        NAMED_PASSIVE_SKILL::MONSTER_LOW_PUSH_DISTANCE},
       {-0.15f, 0, 0.15f}},
  };
  for (const auto& c : cases) {
    Named& p = place<Named>(f, "Priest", 2.5f);
    p.passive = c.buffs;
    // Called directly, so the icons can be checked without the walk and the cast.
    p.SetPassiveSkill(true);
    for (std::size_t i = 0; i < 3; ++i) {
      const eng::GameObject& icon = testutil::live(p.obj_SkillBuffIcon.at(i));
      ASSERT_EQ(icon.activeSelf(), i < c.buffs.size()) << c.buffs.size() << " icon " << i;
      // Hidden icons have no entry in xs or in buffs, so the checks below must not run for them.
      if (i >= c.buffs.size()) continue;
      EXPECT_FLOAT_EQ(icon.transform().localPosition().x, c.xs[i]);
      // The buff values start at 1 for the first icon picture, so the index into the sprite array
      // is one less.
      const int sprite = static_cast<int>(c.buffs[i]) - 1;
      EXPECT_EQ(testutil::live(icon.getComponent<eng::SpriteRenderer>()).sprite(),
                p.arrSprite_BuffIcon.at(static_cast<std::size_t>(sprite)));
    }
    // The buff is taken off before the priest is destroyed, so that the next row starts with
    // unbuffed minions on the same floor.
    p.SetPassiveSkill(false);
    world().destroy(p.gameObject());
  }
}

TEST_F(NamedTest, APriestKilledBeforeItsCastLeavesTheLineUnbuffed) {
  start();
  Floor& f = quietFloor();
  const float speed = minion(f, 0).targetMoveSpeed;
  Named& p = priest(f, NAMED_PASSIVE_SKILL::MONSTER_SPEED_UP, 2.5f);
  p.SetAttack();
  // One second falls inside the cast, which needs 1.8 s after arriving. The three seconds after
  // the kill would be enough for a cast that death had not cancelled.
  engine.stepSeconds(1);
  p.HitDamage(hero::HIT::NORMAL, 1000);
  engine.stepSeconds(3);
  EXPECT_FALSE(p.isSkillCasted);
  EXPECT_FLOAT_EQ(minion(f, 0).targetMoveSpeed, speed);
}

TEST_F(NamedTest, ALineRestartedMidCastBuffsOnce) {
  start();
  Floor& f = quietFloor();
  const float speed = minion(f, 0).targetMoveSpeed;
  Named& p = priest(f, NAMED_PASSIVE_SKILL::MONSTER_SPEED_UP, 2.5f);
  p.SetAttack();
  engine.stepSeconds(1);
  // A guard stops the line and the next order restarts it while the cast goes on.
  p.Stop(p.transform().position());
  // If this second order began a cast of its own, the buff would land twice and the speed would be
  // 2.25 times the base.
  p.SetAttack();
  ASSERT_GE(untilCast(p), 0);
  // Leaves ample time for a second cast to show itself before the speed is read.
  engine.stepSeconds(8);
  p.SetPassiveSkill(true);  // already on: nothing more
  EXPECT_FLOAT_EQ(minion(f, 0).targetMoveSpeed, speed * 1.5f);
  p.HitDamage(hero::HIT::NORMAL, 1000);
  EXPECT_FLOAT_EQ(minion(f, 0).targetMoveSpeed, speed);
}

TEST_F(NamedTest, ASlowLiftedUnderABuffKeepsItAndTheDeathLeavesTheBaseSpeed) {
  start();
  Floor& f = quietFloor();
  Monster& m = minion(f, 0);
  const float speed = m.targetMoveSpeed;
  Named& p = priest(f, NAMED_PASSIVE_SKILL::MONSTER_SPEED_UP, 2.5f);
  p.SetAttack();
  ASSERT_GE(untilCast(p), 0);
  // The slow multiplies on top of the buff. A tower 1 minion has about 1.833, which is 2.75 under
  // the buff and 2.2 when slowed as well. A factor of -1 lifts the slow, and that must lead back
  // to 2.75, not to the base.
  f.SetMonsterMoveSpeedFactor(0.8f);
  EXPECT_FLOAT_EQ(m.targetMoveSpeed, speed * 1.5f * 0.8f);
  f.SetMonsterMoveSpeedFactor(-1);
  EXPECT_FLOAT_EQ(m.targetMoveSpeed, speed * 1.5f);
  p.HitDamage(hero::HIT::NORMAL, 1000);
  EXPECT_FLOAT_EQ(m.targetMoveSpeed, speed);
  EXPECT_FLOAT_EQ(m.addMoveSpeed, m.originalAddSpeed);
}

TEST_F(NamedTest, EveryEliteKindCountsItsKillAndRestartsOrClosesTheFloor) {
  const struct {
    const char* name;
    core::QUEST_LIST counter;
  } kinds[] = {
      {"Golam", core::QUEST_LIST::KILL_GOLAM},         {"Priest", core::QUEST_LIST::KILL_PRIEST},
      {"Assassin", core::QUEST_LIST::KILL_ASSASSIN},   {"Archer", core::QUEST_LIST::KILL_ARCHER},
      {"Artillery", core::QUEST_LIST::KILL_ARTILLERY}, {"Charger", core::QUEST_LIST::KILL_CHARGER},
      {"Bomber", core::QUEST_LIST::KILL_BOMBER},
  };
  start();
  int ended = 0;
  gm().event_EndBattle.add([&] { ++ended; });
  int named = 0;
  for (const auto& k : kinds) {
    Floor& f = quietFloor();
    auto& elite = place<Monster>(f, k.name, 3);
    // Cleared by hand, so that finding it true afterwards can only come from the elite's death.
    f.isEnemyAttacking = false;
    elite.HitDamage(hero::HIT::NORMAL, 1000);
    // Each kind has its own quest counter, which stays at 1, while KILL_NAMED is shared and grows
    // with every row.
    ++named;
    EXPECT_EQ(quests().count(k.counter), 1) << k.name;
    EXPECT_EQ(quests().count(core::QUEST_LIST::KILL_NAMED), named) << k.name;
    EXPECT_TRUE(f.isEnemyAttacking) << k.name << ": the line was not restarted";
    EXPECT_EQ(ended, 0) << k.name;
  }
}

TEST_F(NamedTest, TheLastEliteToDieClosesTheBattle) {
  start();
  int ended = 0;
  gm().event_EndBattle.add([&] { ++ended; });
  Floor& f = quietFloor();
  auto& archer = place<Monster>(f, "Archer", 3);
  // With the whole line dead the archer still stands, so the battle may not end yet; its death
  // must then end it exactly once.
  for (const auto& h : *f.arrMonster)
    if (Monster* m = h.get()) m->HitDamage(hero::HIT::NORMAL, 1000);
  EXPECT_EQ(ended, 0);
  archer.HitDamage(hero::HIT::NORMAL, 1000);
  EXPECT_EQ(ended, 1);
}

}  // namespace
