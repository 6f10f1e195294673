// Minions: speeds by tower and name, the march into the hero against the wall, knock-back,
// hits (numbers, blood, instant kills), death as a ragdoll, the end of the floor, upgrades and
// reuse from the pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/Looks.h"
#include "battle/Monster.h"
#include "battle/Named.h"
#include "engine/render/TextMesh.h"
#include "helpers/BattleFixture.h"

namespace {

using battle::Floor;
using battle::Monster;

class MonsterTest : public testutil::BattleFixture {
 protected:
  static float x(const eng::Component& c) { return c.transform().position().x; }
  // The first child holds the living figure, which death hides. A gtest ASSERT cannot be used in a
  // function that returns a value, so a missing child aborts the run.
  static eng::GameObject& body(const eng::Component& c) {
    eng::GameObject* b = c.gameObject().child(0);
    if (!b) std::abort();
    return *b;
  }
};

TEST(MonsterSpeeds, ByTowerAndName) {
  struct Case {
    const char* name;
    int tower;
    float target, acceleration;
  };
  // Both speeds rise by a third of their range per tower and stop rising at tower 3. A minion goes
  // from 1.75 to 2 and from 2 to 4, so tower 1 gives 1.75 + 0.25 / 3 and 2 + 2 / 3, while tower 4
  // equals tower 3.
  const Case cases[] = {
      {"Monster[3]", 0, 1.75f, 2}, {"Monster2[0]", 1, 1.75f + 0.25f / 3, 2 + 2.0f / 3},
      {"Monster[1]", 3, 2, 4},     {"Monster[1]", 4, 2, 4},
      {"Assassin", 0, 2.5f, 3},    {"Assassin", 3, 3, 5},
  };
  for (const Case& c : cases) {
    float target = 0, acceleration = 0;
    ASSERT_TRUE(Monster::SpeedsByName(c.name, c.tower, target, acceleration)) << c.name;
    EXPECT_FLOAT_EQ(target, c.target) << c.name << " " << c.tower;
    EXPECT_FLOAT_EQ(acceleration, c.acceleration) << c.name << " " << c.tower;
  }
  // The 7 is a marker: an unknown name must return false and leave the caller's target as it was.
  float target = 7, acceleration = 7;
  EXPECT_FALSE(Monster::SpeedsByName("Golam", 2, target, acceleration));
  EXPECT_FLOAT_EQ(target, 7);
}

TEST_F(MonsterTest, PlacedMinionsTakeTheirTowersSpeeds) {
  start();
  // Tower 3 is used because its 2 and 4 differ from tower 0's 1.75 and 2, so speeds that ignored
  // the tower would show. The current speed starts at 0 and has yet to build up.
  Floor& f = fight(3, 0, false);
  EXPECT_FLOAT_EQ(minion(f, 0).targetMoveSpeed, 2);
  EXPECT_FLOAT_EQ(minion(f, 0).addMoveSpeed, 4);
  EXPECT_FLOAT_EQ(minion(f, 0).originalTargetSpeed, 2);
  EXPECT_FLOAT_EQ(minion(f, 0).moveSpeed, 0);
}

TEST_F(MonsterTest, TheMarchingLinePushesTheHeroBackAgainstTheWall) {
  start();
  Floor& f = fight(0, 0, false);
  hero().StartTurn();
  float closest = 0;
  double contactAt = -1;
  float heroLeftmost = x(hero());
  // Runs for at most 480 frames, eight seconds at 60 a second, and stops in the frame of the first
  // wall contact.
  for (int frame = 0; frame < 8 * 60 && contactAt < 0; ++frame) {
    engine.step();
    // Tracked in every frame because the hero is already back on its line when the loop ends, so
    // its final position would not show the shove.
    heroLeftmost = std::min(heroLeftmost, x(hero()));
    closest = x(minion(f, 0)) - x(hero());
    if (hero().wallContacts > 0) contactAt = world().time().time;
  }
  ASSERT_GT(contactAt, 0) << "the line never pushed the hero to the wall";
  RecordProperty("wall_contact_seconds", std::to_string(contactAt));
  // The front minion meets the hero after about two seconds and shoves it back 0.4 onto the
  // wall within a second.
  EXPECT_GT(contactAt, 1.5);
  EXPECT_LT(contactAt, 4.0);
  EXPECT_LT(heroLeftmost, -2.6f);
  EXPECT_LT(closest, 0.65f);
  ASSERT_EQ(hero().hits.size(), 1u);
  EXPECT_EQ(hero().hits[0].first, hero::HIT::MISS);
  EXPECT_FALSE(f.isEnemyAttacking);
  // Back on its line; the line has been knocked back a little and stands.
  EXPECT_NEAR(x(hero()), testutil::StandInHero::kLine, 0.02f);
  // The contact stopped the line, and nothing here orders it on again. A second later the minion
  // must still stand clear of the hero, with no second contact.
  engine.stepSeconds(1);
  EXPECT_FALSE(minion(f, 0).isMoving);
  EXPECT_GT(x(minion(f, 0)) - x(hero()), 0.5f);
  EXPECT_EQ(hero().wallContacts, 1);
}

TEST_F(MonsterTest, KnockBackDistances) {
  start();
  struct Case {
    bool again, pvpHit;
    float factor, pushDistance, distance;
    bool restarts;
  };
  // With factor and pushDistance at 1, a pvp hit moves a minion by 3 and a plain one by 1. Without
  // again it moves 0.2 and the line stays stopped. The last row gives 2 * 0.5 = 1, so the factor
  // and the minion's own pushDistance multiply.
  const Case cases[] = {
      {true, true, 1, 1, 3, true},
      {true, false, 1, 1, 1, true},
      {false, false, 1, 1, 0.2f, false},
      {true, false, 2, 0.5f, 1, true},
  };
  for (const Case& c : cases) {
    Floor& f = fight(0, 0, false);
    // The march is stopped first so that walking does not mix with the distance measured.
    f.StopMonsterAttack();
    Monster& m = minion(f, 0);
    m.pushDistance = c.pushDistance;
    const float start = x(m);
    for (std::size_t i = 0; i < f.arrMonster->size(); ++i)
      minion(f, i).Push(c.again, c.pvpHit, c.factor);
    // At 60 frames a second each frame closes 3 / 60 = 5% of the remaining way, so 42 frames leave
    // 0.95^42, about 12%. For a distance of 3 the bounds below are 2.55 and 2.76.
    engine.stepSeconds(0.71);
    // Each frame closes min(1, 3 dt) of the way: 0.7 s cover about 88% of it.
    const float moved = x(m) - start;
    EXPECT_GT(moved, 0.85f * c.distance) << c.distance;
    EXPECT_LT(moved, 0.92f * c.distance) << c.distance;
    EXPECT_FALSE(f.isEnemyAttacking);
    // The push must be over before the line may walk again, so the flag is still false at 0.71 s
    // and is read once more a moment later.
    engine.stepSeconds(0.1);
    EXPECT_EQ(f.isEnemyAttacking, c.restarts) << c.distance;
  }
}

TEST_F(MonsterTest, HitsShowNumbersDrawBloodAndFlash) {
  start();
  Floor& f = fight(0, 0, false);
  Monster& m = minion(f, 0);
  // Numbers are counted against this starting value, so any already lent do not matter.
  const int numbers = lent("DamageEffect");
  EXPECT_FALSE(m.HitDamage(hero::HIT::MISS, 0));
  EXPECT_EQ(lent("DamageEffect"), numbers);  // a miss shows no number
  EXPECT_EQ(lent("Blood"), 1);
  EXPECT_TRUE(f.isEnemyAttacking);  // no knock-back recorded: the hit restarts the line
  // The flash is caught midway, when blue has dipped, and again 0.1 s later, when the colour must
  // be exactly white.
  engine.stepSeconds(0.05);
  const eng::Color mid = testutil::live(m.sr_Body).color();
  EXPECT_LT(mid.b, 0.9f);  // flashing toward orange
  engine.stepSeconds(0.1);
  EXPECT_EQ(testutil::live(m.sr_Body).color(), eng::Color::white());

  // 10 - 4.5 leaves 5.5 health, while the number on screen shows 4, without the fraction.
  EXPECT_FALSE(m.HitDamage(hero::HIT::CRITICAL, 4.5f));
  EXPECT_FLOAT_EQ(m.currentHP(), 5.5f);
  ASSERT_EQ(lent("DamageEffect"), numbers + 1);
  const eng::TextMesh* text = nullptr;
  // Handles that no longer resolve and inactive objects are passed over. The loop does not stop at
  // a match, so the last active number is the one read.
  for (const auto& [name, h] : testutil::live(core::PoolManager::instance()).dic.at("DamageEffect"))
    if (const eng::GameObject* o = h.get(); o && o->activeInHierarchy())
      text = o->getComponentInChildren<eng::TextMesh>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "4");
  EXPECT_FLOAT_EQ(text->fontSize(), 5.5f);

  // 6 is more than the 5.5 left. HitDamage returns true only for the blow that kills, hence false
  // for the same blow on the dead minion.
  EXPECT_TRUE(m.HitDamage(hero::HIT::NORMAL, 6));
  EXPECT_FALSE(m.IsLive());
  EXPECT_FALSE(m.HitDamage(hero::HIT::NORMAL, 6));  // the dead take no more hits
}

TEST_F(MonsterTest, AnUntouchedMinionDiesAtOnceWithTheInstantKillTalent) {
  start();
  Floor& f = fight(0, 0, false);
  // With the talent at 1, a blow of 0.1 fells a minion of 10 health, so the kill cannot come from
  // the damage itself.
  talents().values[core::TALENT::KILL_IMMEDIATELY] = 1;
  EXPECT_TRUE(minion(f, 0).HitDamage(hero::HIT::NORMAL, 0.1f));
  EXPECT_EQ(hero().abilities, 1);
  EXPECT_EQ(played("cha_direct_kill"), 1);
  EXPECT_EQ(lent("Kill_Effect"), 1);
  // Only at full health.
  talents().values[core::TALENT::KILL_IMMEDIATELY] = 0;
  // Minion 1 is wounded while the talent is off, since with it on this first blow would kill.
  // Minion 2 shows that a full-health minion survives when the talent is off. With the talent on
  // again, the wounded minion survives and the hero's ability count stays at 1.
  minion(f, 1).HitDamage(hero::HIT::NORMAL, 1);
  EXPECT_FALSE(minion(f, 2).HitDamage(hero::HIT::NORMAL, 1));
  talents().values[core::TALENT::KILL_IMMEDIATELY] = 1;
  EXPECT_FALSE(minion(f, 1).HitDamage(hero::HIT::NORMAL, 1));
  EXPECT_EQ(hero().abilities, 1);
}

TEST_F(MonsterTest, DeathBreaksTheBodyCountsAndKeepsTheLineGoing) {
  start();
  Floor& f = fight(0, 0, false);
  Monster& m = minion(f, 0);
  EXPECT_TRUE(m.HitDamage(hero::HIT::NORMAL, 100));
  // The collider goes off with the body, so the fallen minion no longer takes part in collisions
  // while its pieces fly.
  const eng::Collider* collider = m.gameObject().getComponent<eng::Collider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_FALSE(collider->enabled());
  EXPECT_FALSE(body(m).activeSelf());
  EXPECT_TRUE(testutil::live(m.obj_RegDoll).activeSelf());
  EXPECT_EQ(f.currentMonsterKillCount, 1);
  EXPECT_EQ(quests().count(core::QUEST_LIST::KILL_MINION), 1);
  EXPECT_EQ(played("minion_common_dead"), 1);
  EXPECT_TRUE(f.isEnemyAttacking);
  // The pieces fly, then grey out.
  const float pieceY = testutil::live(m.arrRg2D[0]).position().y;
  engine.stepSeconds(0.3);
  EXPECT_NE(testutil::live(m.arrRg2D[0]).position().y, pieceY);
  engine.stepSeconds(2);
  const eng::SpriteRenderer* piece =
      testutil::live(m.obj_RegDoll).getComponentInChildren<eng::SpriteRenderer>();
  ASSERT_NE(piece, nullptr);
  EXPECT_NEAR(piece->color().r, 0.5f, 1e-4f);
}

TEST_F(MonsterTest, KillingTheWholeLineEndsTheBattleExactlyOnce) {
  start();
  Floor& f = fight(0, 0, false);
  int ended = 0;
  gm().event_EndBattle.add([&] { ++ended; });
  for (std::size_t i = 0; i < f.arrMonster->size(); ++i) {
    minion(f, i).HitDamage(hero::HIT::NORMAL, 100);
    // The event may fire only on the last index: in a line of three, ended reads 0, 0, 1.
    EXPECT_EQ(ended, i + 1 == f.arrMonster->size() ? 1 : 0) << i;
  }
  EXPECT_TRUE(f.IsClear());
  gm().SetEndBattle();  // a hero's blow that finds the floor empty
  EXPECT_EQ(ended, 1);
}

TEST_F(MonsterTest, TheLastMinionOfAnUpgradedSaveFloorSlowsTimeForOneSecond) {
  start();
  // The slow motion belongs to a floor whose elites are upgraded, so the test first makes sure
  // that this one is.
  Floor& f = fight(0, 39, true, 0, 0);
  ASSERT_TRUE(f.isUpgradeNamed);
  // The entries of listNamed are struck before the minions, so that a minion is the last to fall
  // and sets off the slow motion.
  for (const auto& h : f.listNamed)
    testutil::live(h).HitDamage(hero::HIT::NORMAL, 1e9f);
  for (std::size_t i = 0; i + 1 < f.arrMonster->size(); ++i)
    minion(f, i).HitDamage(hero::HIT::NORMAL, 100);
  EXPECT_FLOAT_EQ(world().time().timeScale, 1);
  minion(f, f.arrMonster->size() - 1).HitDamage(hero::HIT::NORMAL, 100);
  EXPECT_FLOAT_EQ(world().time().timeScale, 0.5f);
  // The second is counted in scaled time: at half speed 1.9 s make 0.95 and time is still slow,
  // while 2.1 s make 1.05 and full speed is back.
  engine.stepSeconds(1.9);  // 0.95 scaled seconds
  EXPECT_FLOAT_EQ(world().time().timeScale, 0.5f);
  engine.stepSeconds(0.2);
  EXPECT_FLOAT_EQ(world().time().timeScale, 1);
}

TEST_F(MonsterTest, EmptyingTheFloorDuringTheSlowMotionLeavesFullSpeed) {
  start();
  Floor& f = fight(0, 39, true, 0, 0);
  for (const auto& h : f.listNamed)
    testutil::live(h).HitDamage(hero::HIT::NORMAL, 1e9f);
  for (std::size_t i = 0; i < f.arrMonster->size(); ++i)
    minion(f, i).HitDamage(hero::HIT::NORMAL, 100);
  ASSERT_FLOAT_EQ(world().time().timeScale, 0.5f);
  // Emptying the floor has to restore the time scale itself, at once and without another step, or
  // the slowdown would outlive the fight.
  f.DeleteMonster();
  EXPECT_FLOAT_EQ(world().time().timeScale, 1);
}

TEST_F(MonsterTest, UpgradesAndHealthBuffs) {
  start();
  Floor& f = fight(0, 0, false);
  Monster& m = minion(f, 0);
  m.Upgrade();
  EXPECT_FLOAT_EQ(m.transform().localScale().x, 1.25f);
  EXPECT_TRUE(m.isHighMonster);
  EXPECT_TRUE(testutil::live(m.obj_UpgradeParticle).activeSelf());
  // The bonus is a share of hp, not of the current health: 10 becomes 15 with 0.5, and 0 brings it
  // back to 10. Repeated calls therefore do not pile up.
  m.SetMultiflyHP(0.5f);
  EXPECT_FLOAT_EQ(m.currentHP(), m.hp * 1.5f);
  m.SetMultiflyHP(0);
  EXPECT_FLOAT_EQ(m.currentHP(), m.hp);
}

TEST_F(MonsterTest, AReusedMinionIsWholeAgain) {
  start();
  Floor& f = fight(0, 0, false);
  Monster& m = minion(f, 0);
  // Local positions are compared, so movement of the minion as a whole does not count.
  const eng::Vec3 pieceAt = testutil::live(m.arrRg2D[1]).transform().localPosition();
  m.HitDamage(hero::HIT::NORMAL, 100);
  engine.stepSeconds(2.5);
  // Makes sure the piece really left its place, since the later comparison would otherwise prove
  // nothing.
  ASSERT_NE(testutil::live(m.arrRg2D[1]).transform().localPosition(), pieceAt);
  m.Initialize();
  EXPECT_TRUE(m.IsLive());
  EXPECT_TRUE(body(m).activeSelf());
  EXPECT_FALSE(testutil::live(m.obj_RegDoll).activeSelf());
  EXPECT_EQ(testutil::live(m.arrRg2D[1]).transform().localPosition(), pieceAt);
  for (const auto& r : battle::RenderersUnder(m.gameObject()))
    EXPECT_EQ(testutil::live(r).color(), eng::Color::white());
  EXPECT_FLOAT_EQ(testutil::live(m.rb).gravityScale(), 1);
}

TEST_F(MonsterTest, AMinionStrikesTheFighterOfItsOwnLine) {
  start();
  Floor& heroFloor = fight(0, 0, false);
  Floor& opponentFloor = floor(1);
  opponentFloor.monsterHP = 10;
  opponentFloor.Initialize(false, 1);
  eng::GameObject& o = world().createObject("Opponent");
  auto& opponent = o.addComponent<testutil::StandInHero>();
  opponent.hp = 10;
  engine.step();
  // Attack picks its target through these two: the opponent is struck only in a match, and only by
  // a minion that stands on pvpAIFloor or is marked isInAIFloor.
  gm().aiController = &opponent;
  gm().pvpAIFloor = &opponentFloor;
  struct Case {
    bool pvp;
    bool onOpponentsFloor;  // the minion stands on the opponent's floor
    bool markedAI;          // or is marked as one of that floor's line
    bool opponentLive;
    int heroHits, opponentHits;
  };
  const Case cases[] = {
      {false, false, false, true, 1, 0},
      // Outside a match the second floor is no one's but the hero's.
      {false, true, false, true, 1, 0},
      {true, false, false, true, 1, 0},
      {true, true, false, true, 0, 1},
      {true, false, true, true, 0, 1},
      // A fallen opponent takes no more blows, and they do not pass to the hero.
      {true, true, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    gm().isPvPMode = c.pvp;
    Monster& m = minion(c.onOpponentsFloor ? opponentFloor : heroFloor, 0);
    m.isInAIFloor = c.markedAI;
    m.attackPower = 2;
    opponent.SetHealth(c.opponentLive ? 10 : 0);
    hero().hits.clear();
    opponent.hits.clear();
    m.Attack();
    // Names the failing row by its flags: 1011 is a match, a minion on the hero's floor, marked as
    // the opponent's, with the opponent alive.
    const std::string at = std::to_string(c.pvp) + std::to_string(c.onOpponentsFloor) +
                           std::to_string(c.markedAI) + std::to_string(c.opponentLive);
    EXPECT_EQ(static_cast<int>(hero().hits.size()), c.heroHits) << at;
    EXPECT_EQ(static_cast<int>(opponent.hits.size()), c.opponentHits) << at;
    for (const auto& [kind, damage] : opponent.hits)
      EXPECT_FLOAT_EQ(damage, 2) << at;
    // Rows share the same minions, so a mark left on would change the target in a later row.
    m.isInAIFloor = false;
  }
  gm().isPvPMode = false;
}

}  // namespace
