/*
 * Follows the hero through death, revival and the demon form, checking what is shown, hidden,
 * locked and restored at each stage. Death slows the game's time, so the longer waits are measured
 * on the unscaled clock. A death ends either in a collapse with the result panel or, with the
 * revival talent and outside PvP, in one return per climb. The later tests check that temporary
 * skill states and looks are undone, both by a death and by the form running out.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "hero/RegdollParts.h"
#include "hero/helpers/HeroFixture.h"

namespace {

using hero::HIT;
using testutil::live;

class DeathTest : public testutil::HeroFixture {
 protected:
  void SetUp() override {
    HeroFixture::SetUp();
    start();
    climbFrom(0);
    floor().StopMonsterAttack();
  }
  // Takes exactly the health that is left, by a normal hit. The hero must be neither guarding nor
  // invincible, or the hit would not kill.
  void kill() { ASSERT_TRUE(hero().HitDamage(HIT::NORMAL, hero().currentHP())); }
  // The unscaled clock keeps its pace while the death slows the game to a third, so durations
  // measured with it are what a player would wait.
  double realNow() { return engine.world().time().unscaledTime; }
  // Real seconds until `done` holds (or `limit` passes).
  double realSecondsUntil(const std::function<bool()>& done, double limit) {
    const double start = realNow();
    // When the condition never holds, the result is about the limit itself, so a caller that needs
    // success has to compare the returned time or check the state.
    while (!done() && realNow() - start < limit)
      engine.step();
    return realNow() - start;
  }
};

TEST_F(DeathTest, TheHeroCollapsesInSlowMotionAndTheResultFollows) {
  kill();
  EXPECT_TRUE(hero().isDying());
  engine.step();
  EXPECT_NEAR(world().time().timeScale, 0.333f, 1e-6f);
  EXPECT_TRUE(played("boss_common_dead"));
  EXPECT_FALSE(live(hero().ts_Body).activeSelf());
  EXPECT_TRUE(live(hero().obj_Regdoll).activeSelf());
  EXPECT_FALSE(live(hero().col).enabled());
  EXPECT_TRUE(display().has("SetSkillButtonsEnable(False, 0, False, False)"));
  EXPECT_FALSE(floor().isEnemyAttacking);

  // 2 s of real time slowed, then 1 s of greying and 1 s more.
  const double waited =
      realSecondsUntil([this] { return !display().named("ShowResult(False, 0)").empty(); }, 6);
  // Two seconds slowed, one of greying and one more make 4. The limit of 6 leaves room to tell a
  // late result from a missing one.
  EXPECT_NEAR(waited, 4.0, 0.1);
  EXPECT_FLOAT_EQ(world().time().timeScale, 1);
  EXPECT_EQ(display().named("ShowResult").size(), 1u);
  const auto pieces = live(hero().obj_Regdoll).getComponentsInChildren<eng::SpriteRenderer>(true);
  ASSERT_FALSE(pieces.empty());
  EXPECT_NEAR(pieces.front()->color().r, 0.5f, 0.03f) << "greyed to half";
  // The death sequence is over, yet a further hit still reports no kill: zero health alone has to
  // keep the hero from dying twice.
  EXPECT_FALSE(hero().isDying());
  EXPECT_FALSE(hero().HitDamage(HIT::NORMAL, 1)) << "the dead do not die again";
}

TEST_F(DeathTest, TheHeroRevivesOncePerClimbAndTheRagdollRewinds) {
  talents().values[core::TALENT::REVIBE] = 1;
  // Taken before the kill, so that the 6.5 s checked below cover the whole way from the blow to
  // the end of the revival, the same time the buttons are locked for.
  const double died = realNow();
  kill();
  EXPECT_TRUE(hero().isRevibed);
  EXPECT_TRUE(played("boss_common_dead"));
  EXPECT_TRUE(display().has("SetSkillButtonsEnable(False, 6.5, True, True)"));
  // Shortly into the fall the pieces must be recording, since the rewind plays back what was
  // recorded. One recording piece is enough for the check.
  engine.stepSeconds(0.2);
  bool recording = false;
  for (const auto& piece : hero().arrRg2D)
    if (auto* parts = live(piece).gameObject().getComponent<hero::RegdollParts>())
      recording = recording || parts->isRecord;
  EXPECT_TRUE(recording);

  realSecondsUntil([this] { return !hero().isDying(); }, 10);
  EXPECT_NEAR(realNow() - died, 6.5, 0.1) << "all its waits are real time";
  EXPECT_TRUE(played("itsnotover"));
  EXPECT_FLOAT_EQ(hero().currentHP(), 1);
  EXPECT_TRUE(display().has(eng::format("SetHP(1, {0})", hero().hp)));
  EXPECT_TRUE(live(hero().ts_Body).activeSelf());
  EXPECT_FALSE(live(hero().obj_Regdoll).activeSelf());
  EXPECT_TRUE(live(hero().col).enabled());
  EXPECT_FLOAT_EQ(world().time().timeScale, 1);
  EXPECT_TRUE(display().named("ShowResult").empty());
  EXPECT_FALSE(floor().isEnemyAttacking) << "the line stands until the hero orders it again";

  // The second death of the climb collapses.
  kill();
  EXPECT_TRUE(stepUntil([this] { return !display().named("ShowResult(False, 0)").empty(); }, 6));
}

TEST_F(DeathTest, APvPDeathLosesTheMatchAndNeverRevives) {
  talents().values[core::TALENT::REVIBE] = 1;
  // The talent is given on purpose: the mode has to overrule it. The match result is shown at
  // once, the ordinary result after the collapse.
  gm().isPvPMode = true;
  kill();
  EXPECT_FALSE(hero().isRevibed);
  EXPECT_TRUE(display().has("ShowPvPResult(False)"));
  EXPECT_TRUE(stepUntil([this] { return !display().named("ShowResult(False, 0)").empty(); }, 6));
}

TEST_F(DeathTest, ADeathUndoesTheSkillStatesBeforeARevival) {
  talents().values[core::TALENT::REVIBE] = 1;
  talents().values[core::TALENT::DEVIL] = 0.5f;
  // The looks are read before the change, since they are what the death must bring back. The
  // states piled up below each have their own end, and a death has to cut all of them short.
  const eng::Sprite body = live(hero().srBody).sprite();
  const eng::Sprite weapon = live(hero().srWeapon).sprite();
  hero().Demonization();
  engine.stepSeconds(1.6);
  ASSERT_TRUE(hero().isDemonization);
  ASSERT_EQ(live(hero().srBody).sprite(), hero().sprite_DemonBody);
  live(hero().ts_Shield).setActive(true);  // the shield skill stands
  hero().isDashSkill = true;
  hero().SetInvincibility(5);
  floor().PauseMonster(true, true);  // a skill flash froze the floor
  hero().ActiveAbility();

  display().calls.clear();
  // Called directly, because the invincibility set above would make HitDamage() do nothing.
  hero().Death();
  EXPECT_FALSE(hero().isDemonization);
  EXPECT_EQ(live(hero().srBody).sprite(), body);
  EXPECT_EQ(live(hero().srWeapon).sprite(), weapon);
  EXPECT_FALSE(live(hero().ts_Shield).activeSelf());
  EXPECT_FALSE(hero().isDashSkill);
  EXPECT_FALSE(hero().isInvincibility);
  EXPECT_FALSE(hero().isPause);
  // The floor runs at full speed again and its delayed resume is cancelled. If that call were left
  // pending, it could fire in the middle of the fall.
  EXPECT_FLOAT_EQ(floor().timeFactor, 1);
  EXPECT_FALSE(floor().isInvoking("ResumeMonster"));

  ASSERT_TRUE(stepUntil([this] { return !hero().isDying(); }, 12));
  EXPECT_FALSE(hero().isDemonization);
  EXPECT_FLOAT_EQ(world().time().timeScale, 1);
  EXPECT_FALSE(hero().isPause);
  EXPECT_TRUE(display().named("SetSkillButtonsEnable(True, 0").empty())
      << "no stale resume unlocked the buttons during the fall";
  // The revived hero fights on: its guard and blows work again.
  EXPECT_FALSE(hero().HitDamage(HIT::NORMAL, 0.5f)) << "alive, not invincible";
  // The revival gives 1 hit point, so half a point of damage leaves 0.5 and proves that the hero
  // can be hurt again without being killed.
  EXPECT_FLOAT_EQ(hero().currentHP(), 0.5f);
}

TEST_F(DeathTest, TheDemonFormEndsAfterTenSecondsAndRestoresTheLook) {
  talents().values[core::TALENT::DEVIL] = 0.5f;
  const eng::Sprite head = live(hero().srHead).sprite();
  hero().Demonization();
  hero().Demonization();  // ignored while the form comes on
  engine.stepSeconds(0.6);
  hero().Demonization();  // ignored while it is on
  EXPECT_TRUE(hero().isDemonization);
  EXPECT_EQ(live(hero().srHead).sprite(), hero().sprite_DemonHead);
  EXPECT_EQ(hero().demonizationCount, 0);
  // 1.5 s of coming on, then 10 s of fighting.
  engine.stepSeconds(10.7);
  // 0.6 + 10.7 = 11.3 s since the first call, just before the end at 11.5 s. The next 0.3 s pass
  // it. The two ignored calls must not have prolonged the form.
  EXPECT_TRUE(hero().isDemonization);
  engine.stepSeconds(0.3);
  EXPECT_FALSE(hero().isDemonization);
  EXPECT_EQ(live(hero().srHead).sprite(), head);
  EXPECT_TRUE(played("cha_undemonization"));
}

TEST_F(DeathTest, LeavingTheDemonFormShowsExactlyTheTrophyThatWasWorn) {
  // With -1 no trophy is worn, with 2 only the third. Switching them off and on again must return
  // to that choice, so turning all of them on would fail in both rounds.
  for (const int worn : {-1, 2}) {
    SCOPED_TRACE(worn);
    for (std::size_t i = 0; i < hero().arrObj_Trophy.size(); ++i)
      live(hero().arrObj_Trophy[i]).setActive(static_cast<int>(i) == worn);
    hero().SetEnableTrophys(false);
    for (const auto& t : hero().arrObj_Trophy)
      EXPECT_FALSE(live(t).activeSelf());
    hero().SetEnableTrophys(true);
    for (std::size_t i = 0; i < hero().arrObj_Trophy.size(); ++i)
      EXPECT_EQ(live(hero().arrObj_Trophy[i]).activeSelf(), static_cast<int>(i) == worn) << i;
  }
}

}  // namespace
