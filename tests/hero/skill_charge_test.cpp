/*
 * Tests how the hero's three skill slots fill and how a press empties them. The tests set item
 * grades and bubble counts straight on the hero, then call ChargeSkill or a Click_ handler and
 * read back the slot arrays together with what the display, quest and sound recorders took down.
 * The SKILL value doubles as the index into those arrays: dash 0, shield 1, weapon 2. A cast
 * freezes the floor's time, so a test that casts in a loop steps the engine until TimeFactor is
 * back at 1 before the next press.
 */
#include <gtest/gtest.h>

#include "hero/helpers/HeroFixture.h"

namespace {

using core::ITEM_GRADE;
using core::SKILL;
using core::WEAPON_TYPE;
using testutil::live;

// The hero on the line of floor 0 with the line halted: the slots are charged by hand.
class SkillSlotTest : public testutil::HeroFixture {
 protected:
  void SetUp() override {
    HeroFixture::SetUp();
    start();
    climbFrom(0);
    floor().StopMonsterAttack();
    engine.step();
  }
  void charge(SKILL slot, int steps) {
    for (int i = 0; i < steps; ++i)
      hero().ChargeSkill(slot);
  }
  // Only the weapon slot uses the type. A weapon call that leaves it out puts the sword back, so a
  // spear or claw set earlier does not carry over.
  void equip(SKILL slot, ITEM_GRADE grade, WEAPON_TYPE type = WEAPON_TYPE::SWORD) {
    if (slot == SKILL::DASH) hero().armor.grade = grade;
    if (slot == SKILL::DEFFENSE) hero().shield.grade = grade;
    if (slot == SKILL::ATTACK) {
      hero().weapon.grade = grade;
      hero().weapon.weapon_type = type;
    }
  }
  int bubbles(SKILL s) { return hero().arrBubbleCount[static_cast<std::size_t>(s)]; }
  float gauge(SKILL s) { return hero().arrSkillCurrentGage[static_cast<std::size_t>(s)]; }
};

// One row: make `steps` charge calls on an empty slot, then expect this many full bubbles and this
// much left in the gauge. A god sword needs 20 steps per bubble, so 99 steps give 4 bubbles and 99
// - 80 = 19.
struct ChargeCase {
  const char* label;
  SKILL slot;
  ITEM_GRADE grade;
  WEAPON_TYPE type;
  int steps;
  int bubbles;
  float gauge;
};

TEST_F(SkillSlotTest, ASlotChargesUpToItsItemsGrade) {
  // The grade caps the bubbles: in these rows unique holds 1, hell 3 and god 5. Steps past the cap
  // are dropped, not saved in the gauge: a hell shield takes 5 steps per bubble, so 17 steps fill
  // 3 bubbles with 15 and the last 2 leave the gauge at 0.
  const ChargeCase cases[] = {
      {"normal armour never", SKILL::DASH, ITEM_GRADE::NORMAL, WEAPON_TYPE::SWORD, 20, 0, 0},
      {"unique armour: one bubble after 5 dashes", SKILL::DASH, ITEM_GRADE::UNIQUE,
       WEAPON_TYPE::SWORD, 5, 1, 0},
      {"unique armour: then nothing", SKILL::DASH, ITEM_GRADE::UNIQUE, WEAPON_TYPE::SWORD, 9, 1, 0},
      {"hell shield", SKILL::DEFFENSE, ITEM_GRADE::HELL, WEAPON_TYPE::SWORD, 17, 3, 0},
      {"hell shield, part way", SKILL::DEFFENSE, ITEM_GRADE::HELL, WEAPON_TYPE::SWORD, 13, 2, 3},
      {"god sword: 5 bubbles at 20 hits", SKILL::ATTACK, ITEM_GRADE::GOD, WEAPON_TYPE::SWORD, 100,
       5, 0},
      {"god sword: one hit short", SKILL::ATTACK, ITEM_GRADE::GOD, WEAPON_TYPE::SWORD, 99, 4, 19},
      {"god spear: 30 each", SKILL::ATTACK, ITEM_GRADE::GOD, WEAPON_TYPE::SPEAR, 150, 5, 0},
      {"god spear: one short", SKILL::ATTACK, ITEM_GRADE::GOD, WEAPON_TYPE::SPEAR, 149, 4, 29},
      {"god claw: 40 each", SKILL::ATTACK, ITEM_GRADE::GOD, WEAPON_TYPE::CLAW, 200, 5, 0},
      {"god claw: one short", SKILL::ATTACK, ITEM_GRADE::GOD, WEAPON_TYPE::CLAW, 199, 4, 39},
  };
  for (const ChargeCase& c : cases) {
    // The rows share one hero, so the arrays go back to zero; otherwise the bubble of one unique
    // armour row would already fill the slot in the next.
    hero().arrBubbleCount = {0, 0, 0};
    hero().arrSkillCurrentGage = {0, 0, 0};
    equip(c.slot, c.grade, c.type);
    charge(c.slot, c.steps);
    EXPECT_EQ(bubbles(c.slot), c.bubbles) << c.label;
    EXPECT_FLOAT_EQ(gauge(c.slot), c.gauge) << c.label;
  }
}

TEST_F(SkillSlotTest, AWeaponBuffStopsTheWeaponCharge) {
  equip(SKILL::ATTACK, ITEM_GRADE::HELL);
  const std::function<void(hero::PlayerController&, bool)> buffs[] = {
      [](hero::PlayerController& h, bool on) { h.buffDamage = on ? 1.0f : 0.0f; },
      [](hero::PlayerController& h, bool on) { h.claw2ndAttack = on ? 0.5f : 0.0f; },
      [](hero::PlayerController& h, bool on) { h.isEnableSpearSkill1 = on; },
  };
  for (std::size_t i = 0; i < std::size(buffs); ++i) {
    buffs[i](hero(), true);
    // Without a buff, 25 steps would give a sword one bubble and a gauge of 5, so both zeros below
    // show that no step got through.
    charge(SKILL::ATTACK, 25);
    EXPECT_EQ(bubbles(SKILL::ATTACK), 0) << "buff " << i;
    EXPECT_FLOAT_EQ(gauge(SKILL::ATTACK), 0) << "buff " << i;
    buffs[i](hero(), false);
  }
  charge(SKILL::ATTACK, 1);
  EXPECT_FLOAT_EQ(gauge(SKILL::ATTACK), 1) << "charges again once the buff ends";
}

TEST_F(SkillSlotTest, EveryStepShowsTheGaugeWithItsMaximum) {
  equip(SKILL::DASH, ITEM_GRADE::UNIQUE);
  equip(SKILL::ATTACK, ITEM_GRADE::HELL, WEAPON_TYPE::SPEAR);
  display().calls.clear();
  // Five steps make five display calls, and the fifth shows the finished bubble with an empty
  // gauge (1, 0) rather than a gauge of 5 out of 5. The arguments are slot, bubbles, gauge and
  // maximum.
  charge(SKILL::DASH, 5);
  charge(SKILL::ATTACK, 1);
  const std::vector<std::string> expected = {
      "AddSkillGage(0, 0, 1, 5)", "AddSkillGage(0, 0, 2, 5)", "AddSkillGage(0, 0, 3, 5)",
      "AddSkillGage(0, 0, 4, 5)", "AddSkillGage(0, 1, 0, 5)", "AddSkillGage(2, 0, 1, 30)"};
  std::vector<std::string> seen;
  for (const auto& c : display().named("AddSkillGage"))
    seen.push_back(c.what);
  EXPECT_EQ(seen, expected);
  EXPECT_FLOAT_EQ(hero().arrSkillMaxGage[2], 30) << "the weapon's maximum follows its type";
  charge(SKILL::DASH, 3);
  EXPECT_EQ(display().named("AddSkillGage(0").size(), 5u) << "a full slot shows nothing more";
}

// --- The opening every cast shares ----------------------------------------------------------

struct OpeningCase {
  const char* label;
  SKILL slot;
  ITEM_GRADE grade;
  int bubbles;
  float gaugeAfter;  // the gauge was 3 before the cast
};

// Whether the gauge is cleared depends on the bubbles held against the cap of the grade: a god
// weapon with 2 of 5 keeps its 3 points, one with 5 loses them.
TEST_F(SkillSlotTest, ACastSpendsItsBubblesAndClearsTheGaugeOfAFullSlot) {
  const OpeningCase cases[] = {
      {"hell shield with 2 keeps its gauge", SKILL::DEFFENSE, ITEM_GRADE::HELL, 2, 3},
      {"hell armour with 3 clears it", SKILL::DASH, ITEM_GRADE::HELL, 3, 0},
      {"epic weapon with 3 clears it", SKILL::ATTACK, ITEM_GRADE::EPIC, 3, 0},
      {"god weapon with 5 clears it", SKILL::ATTACK, ITEM_GRADE::GOD, 5, 0},
      {"god weapon with 2 keeps it", SKILL::ATTACK, ITEM_GRADE::GOD, 2, 3},
  };
  for (const OpeningCase& c : cases) {
    equip(c.slot, c.grade);
    const auto k = static_cast<std::size_t>(c.slot);
    hero().arrBubbleCount[k] = c.bubbles;
    hero().arrSkillCurrentGage[k] = 3;
    display().calls.clear();
    if (c.slot == SKILL::DASH) hero().Click_DashSkill();
    if (c.slot == SKILL::DEFFENSE) hero().Click_DeffenseSkill();
    if (c.slot == SKILL::ATTACK) hero().Click_AttackSkill();
    EXPECT_EQ(bubbles(c.slot), 0) << c.label;
    EXPECT_FLOAT_EQ(gauge(c.slot), c.gaugeAfter) << c.label;
    EXPECT_TRUE(display().has(eng::format("DisableSkillButton({0})", static_cast<int>(k))))
        << c.label;
    // The match stops before the gauge because that value differs between the rows; it pins the
    // slot, zero bubbles and a single update per cast.
    EXPECT_EQ(display().named(eng::format("AddSkillGage({0}, 0, ", static_cast<int>(k))).size(), 1u)
        << c.label;
    // The dash flag is waited for as well as the time factor, since both must be back at rest
    // before the next row presses.
    stepUntil([this] { return floor().TimeFactor() == 1 && !hero().isDashSkill; }, 15);
    engine.stepSeconds(2);
  }
}

TEST_F(SkillSlotTest, AKeptCastKeepsBubblesAndGaugeFlashesAndFreezesWithoutTheDarkScreen) {
  // This talent value makes the cast a kept one: the flash comes 0.5 s after the press, and the
  // quest still counts it.
  talents().values[core::TALENT::SKILL_GAUGE_UP] = 1;
  equip(SKILL::DEFFENSE, ITEM_GRADE::HELL);
  hero().arrBubbleCount[1] = 2;
  hero().arrSkillCurrentGage[1] = 4;
  const double pressed = world().time().time;
  hero().Click_DeffenseSkill();
  EXPECT_EQ(bubbles(SKILL::DEFFENSE), 2);
  EXPECT_FLOAT_EQ(gauge(SKILL::DEFFENSE), 4);
  ASSERT_TRUE(stepUntil([this] { return display().has("ChargeSkillButton(1)"); }, 2));
  EXPECT_NEAR(display().named("ChargeSkillButton(1)")[0].at - pressed, 0.5, 0.02);
  EXPECT_TRUE(played("cha_skill_reset"));
  EXPECT_FLOAT_EQ(floor().TimeFactor(), 0) << "the floor stays frozen after the flash";
  EXPECT_FALSE(live(tower().obj_Blind).activeSelf()) << "no dark screen for a kept cast";
  EXPECT_FALSE(live(tower().obj_BlindWhite).activeSelf());
  EXPECT_EQ(quests().count(core::QUEST_LIST::PLAY_SHIELD_SKILL), 1);
}

TEST_F(SkillSlotTest, ACastCountsItsSlotAndItsStackOfBubbles) {
  struct Case {
    int bubbles;
    core::QUEST_LIST stack;  // PLAY_CLIMB_COUNT-like "none" below
    bool counted;
  };
  const Case cases[] = {{1, core::QUEST_LIST::PLAY_SKILL_1STACK, true},
                        {2, core::QUEST_LIST::PLAY_SKILL_2STACK, true},
                        {3, core::QUEST_LIST::PLAY_SKILL_3STACK, true},
                        {4, core::QUEST_LIST::PLAY_SKILL_3STACK, false},
                        {5, core::QUEST_LIST::PLAY_SKILL_3STACK, false}};
  equip(SKILL::ATTACK, ITEM_GRADE::GOD, WEAPON_TYPE::CLAW);
  for (const Case& c : cases) {
    quests().counts.clear();
    hero().arrBubbleCount[2] = c.bubbles;
    hero().Click_AttackSkill();
    EXPECT_EQ(quests().count(core::QUEST_LIST::PLAY_CLAW_SKILL), 1) << c.bubbles;
    // Summing the three stack counters catches a cast counted twice or under an extra stack; 4 and
    // 5 bubbles must leave all three at 0, so `stack` is not read in those rows.
    int stacks = 0;
    for (auto q : {core::QUEST_LIST::PLAY_SKILL_1STACK, core::QUEST_LIST::PLAY_SKILL_2STACK,
                   core::QUEST_LIST::PLAY_SKILL_3STACK})
      stacks += quests().count(q);
    EXPECT_EQ(stacks, c.counted ? 1 : 0) << c.bubbles;
    if (c.counted) {
      EXPECT_EQ(quests().count(c.stack), 1) << c.bubbles;
    }
    stepUntil([this] { return floor().TimeFactor() == 1; }, 5);
  }
}

TEST_F(SkillSlotTest, APressWithAnEmptySlotIsIgnored) {
  equip(SKILL::DASH, ITEM_GRADE::HELL);
  display().calls.clear();
  hero().Click_DashSkill();
  hero().Click_DeffenseSkill();
  hero().Click_AttackSkill();
  EXPECT_TRUE(display().named("DisableSkillButton").empty());
  EXPECT_FALSE(played("cha_skill_active"));
  EXPECT_FLOAT_EQ(floor().TimeFactor(), 1);
}

TEST_F(SkillSlotTest, TheAttackSkillWaitsWhileAWeaponBuffRuns) {
  // Attack is empty because only the presence of a buff in `incarnation` matters to the press; the
  // bubble set below must stay unspent.
  struct Buff : hero::WeaponBuff {
    void Attack() override {}
  };
  hero().incarnation = &hero().gameObject().addComponent<Buff>();
  equip(SKILL::ATTACK, ITEM_GRADE::HELL);
  hero().arrBubbleCount[2] = 1;
  hero().Click_AttackSkill();
  EXPECT_EQ(bubbles(SKILL::ATTACK), 1);
  EXPECT_TRUE(display().named("DisableSkillButton").empty());
}

}  // namespace
