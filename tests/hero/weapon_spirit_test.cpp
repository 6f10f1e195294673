#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DataManager.h"
#include "engine/anim/Animator.h"
#include "hero/helpers/SkillEffectFixture.h"
#include "hero/skills/Incarnation.h"
#include "hero/skills/T5_Incarnation.h"
#include "hero/skills/WeaponSkillTemplates.h"

namespace {

using core::WEAPON_TYPE;
using testutil::live;

// Counts the spears a spear spirit throws.
int g_spears = 0;
// The counter is global because a template makes these objects and the tests get no reference to
// them. SetUp zeroes it, as it would otherwise carry over from one test to the next.
class ProbeSpear : public eng::Component {
 protected:
  void onCreate() override { ++g_spears; }
};

class WeaponSpiritTest : public testutil::SkillEffectFixture {
 protected:
  void SetUp() override {
    SkillEffectFixture::SetUp();
    g_spears = 0;
    world().templates().add("ProbeSpear",
                            [](eng::World& w, eng::GameObject* p) -> eng::GameObject& {
                              eng::GameObject& o = w.createObject("ProbeSpear", p);
                              o.addComponent<ProbeSpear>();
                              return o;
                            });
  }
  const core::DataManager& data() { return live(core::DataManager::instance()); }
  hero::WeaponSkillData& buff(WEAPON_TYPE type) {
    auto& list = type == WEAPON_TYPE::SWORD   ? inventory().arrSwordSkillData
                 : type == WEAPON_TYPE::SPEAR ? inventory().arrSpearSkillData
                                              : inventory().arrClawSkillData;
    return asset(list, 0);
  }
  hero::Incarnation& summon(WEAPON_TYPE type, int bubbles) {
    hero().weapon.weapon_type = type;
    const auto object = cast(buff(type), bubbles);
    auto* spirit = object.alive() ? object->getComponent<hero::Incarnation>() : nullptr;
    if (!spirit) {
      ADD_FAILURE() << "no spirit";
      // A reference cannot stand for "none", so the process stops here once the failure is
      // recorded.
      std::abort();
    }
    return *spirit;
  }
  // A spear spirit on its own holder, as the fifth epic skill makes it.
  hero::T5_Incarnation& spearSpirit(int bubbles, bool byAI = false) {
    eng::GameObject& holder = world().createObject("Holder");
    holder.transform().setPosition(eng::Vec2{hero::PlayerController::kLineX - 0.5f, y});
    eng::GameObject& body = world().createObject("T5", &holder);
    auto& t5 = body.addComponent<hero::T5_Incarnation>();
    // The fields are filled before Initialize, which puts the buff in force at once. The bubble
    // count also sets the throwing rate, and byAI picks whose buff it is.
    t5.pref_Spear = "ProbeSpear";
    t5.range = 1;
    t5.bubbleCount = bubbles;
    t5.damageFactor = 3;
    t5.Initialize(byAI);
    return t5;
  }
};

TEST_F(WeaponSpiritTest, TheBuffFollowsTypeAndBubblesAndItsEndGivesBackWhatItTook) {
  struct Case {
    WEAPON_TYPE type;
    int bubbles;
    float buffDamage;  // of the final damage
    float critical;    // added to the chance
    float range;       // 0: unchanged
    int maxAttack;     // 0: unchanged
    float claw2nd;
  };
  const core::DataManager& d = data();
  // The table index is the bubble count held to 1..3, less one: 5 reads entry 2 and 0 reads entry
  // 0. Each type changes its own fields: sword damage and critical chance; spear damage, range and
  // attack count; claw only claw2ndAttack.
  const Case cases[] = {
      {WEAPON_TYPE::SWORD, 1, d.WEAPON_SKILL_BUFF_SWORD_DAMAGE[0],
       d.WEAPON_SKILL_BUFF_SWORD_CRITICAL[0], 0, 0, 0},
      {WEAPON_TYPE::SWORD, 3, d.WEAPON_SKILL_BUFF_SWORD_DAMAGE[2],
       d.WEAPON_SKILL_BUFF_SWORD_CRITICAL[2], 0, 0, 0},
      {WEAPON_TYPE::SWORD, 5, d.WEAPON_SKILL_BUFF_SWORD_DAMAGE[2],  // held to three
       d.WEAPON_SKILL_BUFF_SWORD_CRITICAL[2], 0, 0, 0},
      {WEAPON_TYPE::SPEAR, 1, d.WEAPON_SKILL_BUFF_SPEAR_DAMAGE[0], 0,
       d.WEAPON_SKILL_BUFF_SPEAR_DISTANCE[0], 3, 0},
      {WEAPON_TYPE::SPEAR, 2, d.WEAPON_SKILL_BUFF_SPEAR_DAMAGE[1], 0,
       d.WEAPON_SKILL_BUFF_SPEAR_DISTANCE[1], 3, 0},
      {WEAPON_TYPE::SPEAR, 3, d.WEAPON_SKILL_BUFF_SPEAR_DAMAGE[2], 0,
       d.WEAPON_SKILL_BUFF_SPEAR_DISTANCE[2], 4, 0},
      {WEAPON_TYPE::CLAW, 1, 0, 0, 0, 0, d.WEAPON_SKILL_BUFF_CLAW_DAMAGE[0]},
      {WEAPON_TYPE::CLAW, 3, 0, 0, 0, 0, d.WEAPON_SKILL_BUFF_CLAW_DAMAGE[2]},
      {WEAPON_TYPE::CLAW, 0, 0, 0, 0, 0, d.WEAPON_SKILL_BUFF_CLAW_DAMAGE[0]},  // held to one
  };
  for (const Case& c : cases) {
    const std::string label =
        std::to_string(static_cast<int>(c.type)) + " b=" + std::to_string(c.bubbles);
    // A chance that does not survive x + a - a in single precision.
    hero().critical = 0.1f;
    const float critical = hero().critical;
    const float chance = hero().criticalChance();
    const float range = hero().attackRange = hero().originRange = 0.7f;
    hero().maxAttackCount = 1;
    // Read before the cast, because the expected buff is a share of the damage without it.
    const float final = hero().finalDamage();
    hero::Incarnation& spirit = summon(c.type, c.bubbles);
    // A handle rather than the reference, because the object is destroyed before the last check of
    // the row and only a handle can still be asked whether it lives.
    const eng::Handle<eng::GameObject> object = &spirit.gameObject();
    EXPECT_EQ(hero().incarnation.get(), &spirit) << label;
    EXPECT_FLOAT_EQ(spirit.destroyTime, 15) << label << ": the buff's own time";
    // In force from the cast, through the summoning second.
    EXPECT_NEAR(hero().buffDamage, c.buffDamage * final, 1e-4f) << label;
    EXPECT_FLOAT_EQ(hero().criticalChance(), chance + c.critical) << label;
    EXPECT_FLOAT_EQ(hero().attackRange, c.range == 0 ? range : c.range) << label;
    EXPECT_EQ(hero().maxAttackCount, c.maxAttack == 0 ? 1 : c.maxAttack) << label;
    EXPECT_FLOAT_EQ(hero().claw2ndAttack, c.claw2nd) << label;
    // The spear's end puts originRange, 0.7, back over this 3; the value found in attackRange at
    // that moment does not count.
    hero().attackRange = 3;  // whatever happened meanwhile
    engine.stepSeconds(1 + 15 + 0.1);
    EXPECT_EQ(hero().incarnation.get(), nullptr) << label;
    EXPECT_EQ(hero().buffDamage, 0) << label;
    EXPECT_EQ(hero().critical, critical) << label << ": exactly";
    EXPECT_EQ(hero().criticalChance(), chance) << label << ": exactly";
    EXPECT_EQ(hero().claw2ndAttack, 0) << label;
    if (c.type == WEAPON_TYPE::SPEAR) {
      EXPECT_EQ(hero().maxAttackCount, 2) << label;
      EXPECT_EQ(hero().attackRange, range) << label << ": back to originRange";
    }
    EXPECT_TRUE(object.alive()) << label << ": lingers for its burst";
    engine.stepSeconds(3.1);
    EXPECT_FALSE(object.alive()) << label;
  }
  EXPECT_TRUE(played("skill_spirit_summon"));
  EXPECT_TRUE(played("skill_spirit_unsummon"));
}

TEST_F(WeaponSpiritTest, TheSpiritFloatsBehindItsCasterAndMirrorsAttacksOnlyOnALiveFloor) {
  hero::Incarnation& spirit = summon(WEAPON_TYPE::CLAW, 2);
  EXPECT_NEAR(spirit.transform().position().x, hero::PlayerController::kLineX - 0.5f, 1e-4f);
  // After a move of 1 to the right the spirit must settle 0.5 behind again; 3 s is enough for it
  // to come within 0.05 of that place.
  live(hero().rb).teleport({hero::PlayerController::kLineX + 1, y});
  engine.stepSeconds(3);
  EXPECT_NEAR(spirit.transform().position().x, hero::PlayerController::kLineX + 0.5f, 0.05f);
  eng::Animator& a = live(spirit.animator);
  spirit.Attack();
  engine.step();
  EXPECT_TRUE(a.isInState("attack_claw"));
  engine.stepSeconds(0.5);
  // The attack has to be over first, or the last check could not tell a refused attack from one
  // still playing.
  ASSERT_TRUE(a.isInState("float"));
  for (battle::Monster* m : minions())
    m->HitDamage(hero::HIT::NORMAL, 1e12f);
  for (std::size_t i = 0; i < floor().NamedCount(); ++i)
    if (hero::CharacterController* n = floor().NamedAt(i); n && n->IsLive())
      n->HitDamage(hero::HIT::NORMAL, 1e12f);
  ASSERT_TRUE(floor().IsClear());
  spirit.Attack();
  engine.step();
  EXPECT_TRUE(a.isInState("float")) << "no attack animation on a clear floor";
}

TEST_F(WeaponSpiritTest, AFloorClearTakesTheBuffAwayOnTheNextFrame) {
  hero::Incarnation& spirit = summon(WEAPON_TYPE::SWORD, 3);
  engine.stepSeconds(1.2);  // past the summoning
  ASSERT_GT(hero().buffDamage, 0);
  // What the hero's end-of-floor sequence does.
  spirit.isDestroyTrigger = true;
  // The hero's pointer is already empty when the spirit takes its buff back in the next step, so
  // the spirit cannot rely on it to find what to undo.
  hero().incarnation.reset();
  engine.step();
  EXPECT_EQ(hero().buffDamage, 0);
  EXPECT_EQ(hero().spiritCritical, 0);
  const float x = spirit.transform().position().x;
  live(hero().rb).teleport({hero::PlayerController::kLineX + 2, y});
  engine.step(10);
  EXPECT_FLOAT_EQ(spirit.transform().position().x, x) << "a leaving spirit follows no more";
}

TEST_F(WeaponSpiritTest, TheSpearSpiritThrowsByItsCountAndNeverTwiceIn025s) {
  struct Case {
    int bubbles;
    int commands;  // attack commands given
    double gap;    // seconds between commands
    int spears;    // thrown
  };
  // A spear is due at every fifth, third or single command for 1, 2 or 3 bubbles, then held to the
  // 0.25 s limit. With 3 bubbles and a gap of 0.1 s, spears leave at 0 and 0.3 s; the commands at
  // 0.1, 0.2, 0.4 and 0.5 s come too soon, so six commands throw 2.
  const Case cases[] = {
      {1, 10, 0.5, 2},   // every fifth command
      {1, 10, 0.02, 1},  // the tenth comes 0.1 s after the fifth's spear: it waits
      {2, 9, 0.5, 3},    // every third
      {3, 6, 0.3, 6},    // every command
      {3, 6, 0.1, 2},    // every command, but at most one each 0.25 s
  };
  for (const Case& c : cases) {
    const std::string label = "b=" + std::to_string(c.bubbles) + " gap " + std::to_string(c.gap);
    g_spears = 0;
    hero::T5_Incarnation& t5 = spearSpirit(c.bubbles);
    const eng::Handle<eng::GameObject> holder = t5.gameObject().parent();
    engine.stepSeconds(0.3);
    for (int i = 0; i < c.commands; ++i) {
      t5.Attack();
      engine.stepSeconds(c.gap);
    }
    EXPECT_EQ(g_spears, c.spears) << label;
    t5.isDestroyTrigger = true;
    engine.stepSeconds(1.2);
    EXPECT_FALSE(holder.alive()) << label << ": its end removes the holder";
  }
}

TEST_F(WeaponSpiritTest, TheSpearSpiritCountsCommandsOnAClearFloorAndItsSpearsHitLater) {
  stub("A", 0.5f);
  hero::T5_Incarnation& t5 = spearSpirit(3);
  // The sum is used because this test sets no weapon type: whichever type the hero holds raises at
  // least one of the three.
  EXPECT_GT(hero().buffDamage + hero().claw2ndAttack + hero().spiritCritical, 0);
  engine.stepSeconds(1.1);
  for (battle::Monster* m : minions())
    m->HitDamage(hero::HIT::NORMAL, 1e12f);
  t5.Attack();
  EXPECT_EQ(g_spears, 1) << "the floor's state does not matter";
  EXPECT_EQ(t5.attackCount, 0);
  // The spear lands 1 s later at a random x in [hero + 0.5, 2.2]: hits land or not, but later.
  const std::size_t before = hits.size();
  engine.stepSeconds(0.9);
  EXPECT_EQ(hits.size(), before);
  t5.isDestroyTrigger = true;
  // No test code resets `incarnation` here, so the null pointer below shows that the ending spirit
  // empties it itself.
  engine.step();
  EXPECT_EQ(hero().buffDamage, 0);
  EXPECT_EQ(hero().incarnation.get(), nullptr);
}

TEST_F(WeaponSpiritTest, TheOpponentsSpiritBuffsTheOpponentAndItsSpearsUseItsDamage) {
  testutil::StandInOpponent& ai = opponent();
  ai.weapon.weapon_type = WEAPON_TYPE::SWORD;
  ai.damage = 40;
  const float heroBuff = hero().buffDamage;
  const auto object = cast(buff(WEAPON_TYPE::SWORD), 2, true);
  ASSERT_TRUE(object.alive());
  EXPECT_EQ(ai.incarnation.get(), object->getComponent<hero::Incarnation>());
  EXPECT_FLOAT_EQ(ai.buffDamage, data().WEAPON_SKILL_BUFF_SWORD_DAMAGE[1] * 40);
  EXPECT_FLOAT_EQ(hero().buffDamage, heroBuff);
  engine.stepSeconds(1 + 15 + 0.1);
  EXPECT_EQ(ai.buffDamage, 0);
  EXPECT_EQ(ai.incarnation.get(), nullptr);

  // Its spears hit with the opponent's damage: a stub in a ring of reach around every x.
  for (int i = 0; i < 6; ++i)
    stub("S" + std::to_string(i), hero::PlayerController::kLineX + 0.5f + 0.7f * i);
  // Set before spearSpirit runs Initialize, as the caster's weapon decides the buff: the last
  // check reads the claw table.
  ai.weapon.weapon_type = WEAPON_TYPE::CLAW;
  hero::T5_Incarnation& t5 = spearSpirit(3, true);
  engine.stepSeconds(0.3);
  // spearSpirit does not go through cast, so older rows must be dropped by hand.
  hits.clear();
  t5.Attack();
  engine.stepSeconds(1.1);
  // The landing x is random, so the number of hits is left open. With stubs 0.7 apart, a point
  // among them is at most 0.35 from one, well within the spirit's range of 1. The assert is needed
  // because the loop below would pass on an empty list.
  ASSERT_FALSE(hits.empty());
  for (const HitRow& h : hits)
    EXPECT_FLOAT_EQ(h.damage, 0.4f * 40) << h.target;
  EXPECT_FLOAT_EQ(ai.claw2ndAttack, data().WEAPON_SKILL_BUFF_CLAW_DAMAGE[2]);
}

}  // namespace
