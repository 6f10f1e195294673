/*
 * Plays the rush and shield skills on floor 0 with the line halted, from the button press to the
 * moment control returns. A test places the minions, sets the bubble count and presses, then steps
 * until a state changes and compares times, damage and display calls. Both skills finish over many
 * frames, so loops that cast repeatedly have to halt the line again between rounds.
 */
#include <gtest/gtest.h>

#include "core/Layers.h"
#include "engine/physics/Collider.h"
#include "hero/helpers/HeroFixture.h"

namespace {

using core::ITEM_GRADE;
using core::SKILL;
using core::WEAPON_TYPE;
using testutil::live;

// The hero on the line of floor 0 with the line halted, its front minion just ahead.
class SkillCastTest : public testutil::HeroFixture {
 protected:
  // The hero's height is read after the step, once the climb has settled, because lineUp and the
  // teleports reuse it.
  void SetUp() override {
    HeroFixture::SetUp();
    start();
    climbFrom(0);
    floor().StopMonsterAttack();
    engine.step();
    heroY = hero().transform().position().y;
    hero().armor.grade = ITEM_GRADE::HELL;
    hero().shield.grade = ITEM_GRADE::HELL;
  }
  // Lines the floor's minions up from x, `gap` apart.
  void lineUp(float x, float gap) {
    for (battle::Monster* m : minions()) {
      // Stopped before being moved, so that a minion does not walk on from its new place. From
      // -1.6 with a gap of 0.45 they stand at -1.6, -1.15, -0.7 and so on; the step at the end
      // makes the teleports take effect.
      m->Stop({});
      live(m->rb).teleport({x, heroY});
      x += gap;
    }
    engine.step();
  }
  void dashSkill(int bubbles) {
    // Index 0 holds the bubbles of the rush and index 1 those of the shield. The count has to be
    // set before the click that uses it.
    hero().arrBubbleCount[0] = bubbles;
    hero().Click_DashSkill();
  }
  void shieldSkill(int bubbles) {
    hero().arrBubbleCount[1] = bubbles;
    hero().Click_DeffenseSkill();
  }
  bool shieldShown() { return live(hero().ts_Shield).activeSelf(); }

  float heroY = 0;
};

// --- The rush ----------------------------------------------------------------------------------

TEST_F(SkillCastTest, TheRushKillsWeakEnemiesOneAfterAnotherWithAShakeEach) {
  lineUp(-1.6f, 0.45f);
  const std::size_t before = minions().size();
  ASSERT_GE(before, 3u);
  // High enough that one blow kills, so the rush meets no survivor to stop it.
  hero().attackPower = 1e6f;
  dashSkill(1);
  EXPECT_TRUE(hero().isDashSkill);
  EXPECT_TRUE(display().has("SetSkillButtonsEnable(False, 1.6, False, False)"));
  EXPECT_FLOAT_EQ(floor().TimeFactor(), 0);
  int shakes = 0;
  std::size_t alive = before;
  const bool ended = stepUntil(
      [&] {
        const std::size_t now = minions().size();
        // Evaluated on every step. Two deaths in one step would count as a single shake, so the
        // equality below also requires the kills to come one at a time.
        if (now < alive && camera().isShaking()) ++shakes;
        alive = now;
        return !hero().isDashSkill;
      },
      3);
  ASSERT_TRUE(ended);
  const std::size_t killed = before - minions().size();
  EXPECT_GE(killed, 3u) << "the rush goes on from kill to kill";
  EXPECT_EQ(shakes, static_cast<int>(killed)) << "a shake each";
  EXPECT_FLOAT_EQ(floor().TimeFactor(), 1);
}

TEST_F(SkillCastTest, TheFirstSurvivorEndsTheRushAndHandsTheTurnBack) {
  lineUp(-1.6f, 0.45f);
  // Too weak to kill, so the first enemy touched survives.
  hero().attackPower = 0.001f;
  const double pressed = world().time().time;
  dashSkill(1);
  ASSERT_TRUE(stepUntil([this] { return !hero().isDashSkill; }, 3));
  const double ended = world().time().time;
  EXPECT_TRUE(display().has("SetSkillButtonsEnable(True, 0, False, False)"));
  EXPECT_FLOAT_EQ(floor().TimeFactor(), 1);
  EXPECT_TRUE(floor().isEnemyAttacking) << "the line has the turn";
  const float x = hero().transform().position().x;
  // Ten more frames would show a sequence that was still pushing the hero to the right.
  engine.step(10);
  EXPECT_LE(hero().transform().position().x, x + 0.01f) << "no more rush: the sequence left";
  EXPECT_LT(ended - pressed, 0.6 + 0.2) << "at the first blow";
}

TEST_F(SkillCastTest, TheRightWallEndsTheRush) {
  lineUp(3.5f, 0.45f);  // nobody in the way
  dashSkill(1);
  engine.stepSeconds(0.7);
  ASSERT_TRUE(hero().isDashSkill);
  const eng::Collider& wall = live(floor().col_RightWall);
  // Places the hero 0.3 short of the wall in mid-rush. With no enemy near, the end that follows
  // within 0.3 s comes from the wall.
  live(hero().rb).teleport({wall.transform().position().x - 0.3f, heroY});
  ASSERT_TRUE(stepUntil([this] { return !hero().isDashSkill; }, 0.3));
  const float x = hero().transform().position().x;
  engine.step(5);
  EXPECT_NEAR(hero().transform().position().x, x, 0.1f) << "no more rush steps";
  EXPECT_FLOAT_EQ(floor().TimeFactor(), 1);
}

TEST_F(SkillCastTest, TheRushDamageFollowsWeaponBubblesAndHeavyDash) {
  struct Case {
    WEAPON_TYPE type;
    int bubbles;
    float heavyDash;
    // The table value times 1 plus the talent: three bubbles with a sword give 6 * 1.5 = 9, and
    // two with a claw give 10 * 1.5 = 15.
    float factor;  // of finalDamage
  };
  const Case cases[] = {{WEAPON_TYPE::SWORD, 1, 0, 2}, {WEAPON_TYPE::SWORD, 3, 0.5f, 9},
                        {WEAPON_TYPE::SPEAR, 2, 0, 6}, {WEAPON_TYPE::SPEAR, 1, 0.5f, 4.5f},
                        {WEAPON_TYPE::CLAW, 3, 0, 15}, {WEAPON_TYPE::CLAW, 2, 0.5f, 15},
                        {WEAPON_TYPE::CLAW, 5, 0, 15}};  // beyond the table: its last entry
  // The front minion survives this and so ends the rush, which means its lost health is the damage
  // of exactly one blow.
  hero().attackPower = 0.001f;
  for (const Case& c : cases) {
    lineUp(-1.6f, 0.45f);
    hero().weapon.weapon_type = c.type;
    talents().values[core::TALENT::HEAVY_DASH] = c.heavyDash;
    battle::Monster& front = *minions().front();
    const float health = front.currentHP();
    // Computed after the weapon type and talent are set and before the rush begins.
    const float expected = hero().finalDamage() * c.factor;
    dashSkill(c.bubbles);
    ASSERT_TRUE(stepUntil([this] { return !hero().isDashSkill; }, 3));
    EXPECT_NEAR(health - front.currentHP(), expected, expected * 1e-4f)
        << static_cast<int>(c.type) << " b=" << c.bubbles << " heavy " << c.heavyDash;
    // The rush hands the turn to the line and leaves the hero further ahead. Halting the line and
    // moving the hero back gives the next row the same start.
    floor().StopMonsterAttack();
    engine.stepSeconds(0.5);
    live(hero().rb).teleport({hero::PlayerController::kLineX, heroY});
  }
}

// --- The shield --------------------------------------------------------------------------------

TEST_F(SkillCastTest, TheShieldStandsForItsTimeAndLeavesByItsStrength) {
  struct Case {
    int bubbles;
    float timeUp;
    // The stand is 3 s per bubble, lengthened by the talent: one bubble with 0.5 stands 3 * 1.5 =
    // 4.5 s, so the shield is visible for 1 + 4.5 + 0.7 = 6.2 s.
    double seconds;  // shown: 1 s, the stand, 0.7 s going
    const char* leave;
    bool push;
  };
  const Case cases[] = {{1, 0, 1 + 3 + 0.7, "out1", false},
                        {2, 0, 1 + 6 + 0.7, "out1", false},
                        {3, 0, 1 + 9 + 0.7, "out2", true},
                        {1, 0.5f, 1 + 4.5 + 0.7, "out1", false}};
  for (const Case& c : cases) {
    // Sounds are remembered, so without this the previous row's unsummon sound would end the wait
    // below at once.
    device.clearPlayed();
    talents().values[core::TALENT::SHIELD_TIME_UP] = c.timeUp;
    shieldSkill(c.bubbles);
    EXPECT_TRUE(display().has("SetSkillButtonsEnable(False, 1.996, False, False)"));
    ASSERT_TRUE(stepUntil([this] { return shieldShown(); }, 1));
    const double shown = world().time().time;
    EXPECT_NEAR(live(hero().ts_Shield).transform().position().x,
                hero().transform().position().x + 0.05f, 0.01f);
    EXPECT_TRUE(played("skill_shield_summon"));
    ASSERT_TRUE(stepUntil([this] { return played("skill_shield_unsummon"); }, 12));
    // Gives the animator time to enter the leaving state before its name is read.
    engine.step(2);
    auto* animator = live(hero().ts_Shield).getComponentInChildren<eng::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentStateName(), c.leave) << c.bubbles;
    EXPECT_EQ(played("skill_shield_explosion"), c.push) << c.bubbles;
    ASSERT_TRUE(stepUntil([this] { return !shieldShown(); }, 2));
    EXPECT_NEAR(world().time().time - shown, c.seconds, 0.05) << c.bubbles << " " << c.timeUp;
    floor().StopMonsterAttack();
  }
}

TEST_F(SkillCastTest, TheLineStopsAtTheShield) {
  lineUp(0.5f, 0.45f);
  shieldSkill(3);
  ASSERT_TRUE(stepUntil([this] { return shieldShown(); }, 1));
  // Outlasts the first second of the shield, so that it stands before the line is sent forward.
  engine.stepSeconds(1.1);
  floor().SetMonsterAttack(0);
  // About 7.1 s after it appeared the shield still stands, since three bubbles hold it for 1 + 9 =
  // 10 s.
  engine.stepSeconds(6);
  ASSERT_TRUE(shieldShown());
  const float shieldX = live(hero().ts_Shield).transform().position().x;
  for (battle::Monster* m : minions())
    EXPECT_GT(m->transform().position().x, shieldX) << "held in front of the shield";
  EXPECT_EQ(live(hero().ts_Shield).layer(), core::layers::shield());
}

// --- A death during a skill ----------------------------------------------------------------------

TEST_F(SkillCastTest, ADeathDuringTheShieldOrTheRushLeavesNothingAfterTheRevival) {
  for (int rush = 0; rush < 2; ++rush) {
    talents().values[core::TALENT::REVIBE] = 1;
    // Cleared in both rounds, as the first one uses up the revival and the second death would
    // otherwise be final.
    hero().isRevibed = false;
    lineUp(3.5f, 0.45f);
    if (rush)
      dashSkill(1);
    else
      shieldSkill(2);
    // Long enough to be in the middle of the skill: the rush is under way at 0.7 s, and at 1.7 s
    // the shield is up.
    engine.stepSeconds(rush ? 0.7 : 1.7);
    ASSERT_TRUE(rush ? hero().isDashSkill : shieldShown());
    ASSERT_TRUE(hero().HitDamage(hero::HIT::NORMAL, hero().currentHP()));
    ASSERT_TRUE(stepUntil([this] { return !hero().isDying(); }, 20));
    EXPECT_FALSE(shieldShown()) << rush;
    EXPECT_FALSE(hero().isDashSkill) << rush;
    EXPECT_FLOAT_EQ(floor().TimeFactor(), 1) << rush;
    // Longer than the 7.7 s that a shield of two bubbles lasts in full, so a cast that survived
    // the death would have had time to show itself.
    engine.stepSeconds(12);
    EXPECT_FALSE(shieldShown()) << "the cast does not come back: " << rush;
  }
}

}  // namespace
