// The PvP opponent in a match: its decisions, moves, the hits it takes, the end of the match and
// its pets.

#include "hero/helpers/PvPFixture.h"

namespace {

using hero::HIT;
using testutil::live;
using testutil::PvPFixture;

// Brings each test to a match already under way, then drives the opponent by direct calls (Decide,
// Click_Dash, Click_Deffense, OnContactTag, HitDamage) and reads the result from its public
// timers, gauges and flags. The helpers set the stage: clearAIFloor takes away the targets,
// minionAhead leaves one at a known gap, and quiet holds the opponent's own rules back so that
// just the rule a test re-arms can fire. Tests that call Decide themselves pass the elapsed time
// in, while the others let engine.step() move the world.
class OpponentMatchTest : public PvPFixture {
 protected:
  void SetUp() override {
    PvPFixture::SetUp();
    start();
    startMatch();
  }
  float x() { return ai().transform().position().x; }
  // Empties the opponent's floor: no front enemy.
  void clearAIFloor() { aiFloor().DeleteMonster(); }
  // The nearest minion of the opponent's floor, placed `gap` ahead of the opponent.
  battle::Monster& minionAhead(float gap) {
    std::vector<battle::Monster*> line = aiMinions();
    if (line.empty()) {
      // ADD_FAILURE only records the failure and the method must return a reference, so the run
      // ends here instead of calling front() on an empty vector.
      ADD_FAILURE() << "no minion";
      std::abort();
    }
    battle::Monster& m = *line.front();
    const eng::Vec3 at = ai().transform().position();
    // The rest of the line goes 6 units ahead, so with a small gap the chosen minion is clearly
    // the nearest.
    for (battle::Monster* other : line)
      if (other != &m) other->transform().setPosition({at.x + 6, at.y, 0});
    // Body and transform are both moved, so the gap holds at once whichever of the two the next
    // call reads. Tests call Click_Deffense straight after this, with no step between.
    if (eng::RigidBody* b = m.rb.get()) b->teleport({at.x + gap, at.y});
    m.transform().setPosition({at.x + gap, at.y, 0});
    return m;
  }
  // Holds back every rule at once: the timers start at 0 against delays of 100, and 0 bubbles
  // can't reach a stack of 9. A test then re-arms single rules by changing these same fields, so
  // call this before setting them.
  void quiet() {
    ai().attaciTime = 0;
    ai().attackMaxDelay = 100;
    ai().dashTime = 0;
    ai().dashDelay = 100;
    ai().deffenseTime = 0;
    ai().maxDeffenseDelay = 100;
    ai().arrBubbleCount = {0, 0, 0};
    ai().random_AttackSkillStack = ai().random_DeffenseSkillStack = ai().random_DashSkillStack = 9;
  }
};

// --- Decisions -----------------------------------------------------------------------------

TEST_F(OpponentMatchTest, TheFirstRuleThatHoldsIsTaken) {
  // The minion ahead matters, since the dash and skill rules need a front enemy to measure a gap
  // to.
  minionAhead(0.6f);
  quiet();
  ai().setPlaying(true);
  // Dash and attack skill both hold: the dash comes first (the gap exceeds a dash distance of 0).
  ai().dashTime = 10;
  // The timer of 10 is past the delay of 1, so the dash is due. The 3 bubbles in slot 2 against a
  // stack of 1 make the weapon skill due in the same step.
  ai().dashDelay = 1;
  ai().dashDistance = 0;
  ai().arrBubbleCount[2] = 3;
  ai().random_AttackSkillStack = 1;
  // The dash timer reads 0.01 afterwards, not 10.01 or 0: it was reset first and this step's time
  // was added to it.
  ai().Decide(0.01f);
  EXPECT_FLOAT_EQ(ai().dashTime, 0.01f) << "the dash rule reset the dash timer";
  EXPECT_EQ(ai().arrBubbleCount[2], 3) << "the skill was not used";
  EXPECT_FALSE(ai().isPlaying());

  // Without the dash the weapon skill goes before the shield skill.
  ai().setPlaying(true);
  // With the timer at 0 and the delay still 1 the dash can't fire. Slots 2 and 1 now both hold 3
  // bubbles against a stack of 1, so only the order of the rules decides which is spent.
  ai().dashTime = 0;
  ai().arrBubbleCount[1] = 3;
  ai().random_DeffenseSkillStack = 1;
  ai().Decide(0.01f);
  EXPECT_EQ(ai().arrBubbleCount[2], 0) << "the weapon skill spent its bubbles";
  EXPECT_EQ(ai().arrBubbleCount[1], 3);
}

TEST_F(OpponentMatchTest, EveryMoveButTheBasicAttackPausesTheDecisionsForOneSecond) {
  clearAIFloor();
  quiet();
  ai().setPlaying(false);
  // The pause is set by hand, as a move would leave it. Nine steps of 0.1 bring delay to about
  // 0.9, still short of the second.
  ai().delay = 0;
  for (int i = 0; i < 9; ++i)
    ai().Decide(0.1f);
  EXPECT_FALSE(ai().isPlaying());
  ai().Decide(0.1f);  // delay reaches 1 s at the start of the next step
  ai().Decide(0.1f);
  EXPECT_TRUE(ai().isPlaying());
}

TEST_F(OpponentMatchTest, WithoutAFrontEnemyNoGapRuleHolds) {
  clearAIFloor();
  quiet();
  ai().setPlaying(true);
  // The rules are armed so that only the missing enemy can stop them: a dash distance of -100
  // would be exceeded by any real gap, and a guard distance of 100 would take in any enemy near
  // by.
  ai().dashTime = 10;
  ai().dashDelay = 0;
  ai().dashDistance = -100;
  ai().deffenseTime = 10;
  ai().maxDeffenseDelay = 0;
  ai().deffenseDistance = 100;
  ai().arrBubbleCount = {3, 3, 3};
  ai().random_AttackSkillStack = ai().random_DeffenseSkillStack = ai().random_DashSkillStack = 1;
  ai().attaciTime = 5;
  ai().attackMaxDelay = 1;
  ai().Decide(0.01f);
  EXPECT_TRUE(ai().isPlaying()) << "only the basic attack ran";
  EXPECT_FALSE(ai().isGuard);
  EXPECT_EQ(ai().arrBubbleCount, (std::array<int, 3>{3, 3, 3}));
  // The basic attack needs no enemy: its timer went from 5 to 0 and then took this step's 0.01.
  EXPECT_FLOAT_EQ(ai().attaciTime, 0.01f);
}

// --- Moves -----------------------------------------------------------------------------------

TEST_F(OpponentMatchTest, ADashNeedsAnEnemyBetweenHalfAUnitAndTen) {
  struct Case {
    const char* what;
    float gap;  // < 0: none
    bool dashes;
  };
  for (const Case c : {Case{"none within 10", -1, false}, Case{"nearer than 0.5", 0.3f, false},
                       Case{"at 2", 2, true}}) {
    SCOPED_TRACE(c.what);
    if (c.gap < 0) {
      // A negative gap stands for no target: the whole line goes 20 units off, twice the dash's
      // reach of 10. Transforms and bodies are both moved, so the step below can't bring the old
      // places back.
      for (battle::Monster* m : aiMinions())
        m->transform().setPosition({x() + 20, m->transform().position().y, 0});
      for (battle::Monster* m : aiMinions())
        if (eng::RigidBody* b = m->rb.get()) b->teleport({x() + 20, m->transform().position().y});
    } else {
      minionAhead(c.gap);
    }
    engine.step();
    // A charge can show up in the gauge or in the bubble count, so the check below accepts a
    // change in either one. A refused dash must leave both as they were.
    const float gauge = ai().arrSkillCurrentGage[0];
    const int bubbles = ai().arrBubbleCount[0];
    ai().Click_Dash();
    EXPECT_EQ(ai().isRunning(ai().iEnumeratorDash), c.dashes);
    EXPECT_EQ(ai().arrSkillCurrentGage[0] != gauge || ai().arrBubbleCount[0] != bubbles, c.dashes);
    // Ends a dash that has started, so it can't still be running when another case reads the same
    // sequence.
    ai().stopSequence(ai().iEnumeratorDash);
  }
}

TEST_F(OpponentMatchTest, AGuardWithNothingInReachStaysRaisedUntilAnEnemyTouches) {
  for (battle::Monster* m : aiMinions())
    if (eng::RigidBody* b = m->rb.get()) b->teleport({x() + 20, m->transform().position().y});
  quiet();
  // A shield that takes bubbles (a NORMAL one, as the build may draw, charges nothing).
  ai().shield.grade = core::ITEM_GRADE::UNIQUE;
  engine.step();
  ai().isGuard = true;
  ai().Click_Deffense();
  for (int i = 0; i < 10; ++i)
    engine.step();
  EXPECT_TRUE(ai().isGuard);
  // Read after the ten idle steps and before the contact, so a change can only come from the block
  // itself.
  const float gauge = ai().arrSkillCurrentGage[1];
  minionAhead(0.8f);
  ai().OnContactTag("Monster");
  EXPECT_FALSE(ai().isGuard) << "the contact blocked";
  EXPECT_TRUE(ai().arrSkillCurrentGage[1] != gauge || ai().arrBubbleCount[1] > 0);
}

TEST_F(OpponentMatchTest, ABlockLeftOfTheLineSnapsToItWithATenthOfASecondInvincible) {
  const float y = ai().transform().position().y;
  // Starts 0.3 left of the line at -2.3. The snap is part of the call: x() reads -2.3 with no step
  // in between.
  if (eng::RigidBody* b = ai().rb.get()) b->teleport({-2.6f, y});
  minionAhead(0.6f);
  ai().isGuard = true;
  ai().Click_Deffense();
  EXPECT_FLOAT_EQ(x(), -2.3f);
  EXPECT_TRUE(ai().isInvincibility);
  EXPECT_FALSE(ai().hasMoveHandle()) << "no knock-back move";
  EXPECT_TRUE(stepUntil([this] { return !ai().isInvincibility; }, 0.2));
}

TEST_F(OpponentMatchTest, TheKnockBackHandleStaysSetUntilAContact) {
  const float y = ai().transform().position().y;
  // Right of the line, unlike the test above, so the block starts a knock-back move instead of the
  // snap.
  if (eng::RigidBody* b = ai().rb.get()) b->teleport({-1.0f, y});
  minionAhead(0.6f);
  quiet();
  ai().isGuard = true;
  ai().Click_Deffense();
  ASSERT_TRUE(ai().hasMoveHandle());
  // The move lasts about 0.3 s; the pushed line is not back yet.
  for (int i = 0; i < 25; ++i)
    engine.step();
  // Two separate states are checked here: the move sequence has finished, yet the handle still
  // counts as set. Code that asks hasMoveHandle() learns that no contact has come since, not that
  // a move is still running.
  EXPECT_FALSE(ai().isRunning(ai().iEnumeratorMove));
  EXPECT_TRUE(ai().hasMoveHandle()) << "the move ended, the handle stays";
  ai().OnContactTag("Monster");
  EXPECT_FALSE(ai().hasMoveHandle());
}

TEST_F(OpponentMatchTest, WithTheShieldUpPushesAreIgnoredButHitsCost) {
  live(ai().ts_Shield).setActive(true);
  quiet();  // no dash of its own while the push is watched
  const float before = x();
  ai().Push(true, true, 1);
  for (int i = 0; i < 20; ++i)
    engine.step();
  EXPECT_NEAR(x(), before, 0.3f);
  const float hp = ai().currentHP();
  // Invincibility is cleared so that the hit is sure to count and the test sees the shield alone.
  ai().isInvincibility = false;
  ai().HitDamage(HIT::CRITICAL, 1);
  EXPECT_FLOAT_EQ(ai().currentHP(), hp - 1) << "every hit costs health, criticals too";
  // The display is given whole health with the fraction cut off: 4.5 would show as 4.
  EXPECT_EQ(pvpDisplay().aiHP, static_cast<int>(hp - 1));
}

TEST_F(OpponentMatchTest, AWallContactAtOneHealthKills) {
  // A MISS still takes its damage here, which the tests use to set health exactly: taking all but
  // 1 leaves the wall contact to remove the last point.
  ai().HitDamage(HIT::MISS, ai().currentHP() - 1);
  ASSERT_FLOAT_EQ(ai().currentHP(), 1);
  ai().OnContactTag("Wall");
  EXPECT_TRUE(ai().isDead());
  EXPECT_EQ(ai().currentHP(), 0);
  EXPECT_TRUE(display().has("ShowPvPResult(True)"));
}

// --- End of the match -------------------------------------------------------------------------

TEST_F(OpponentMatchTest, HitsOnTheFallenOpponentChangeNothing) {
  // A hit of 100 is far more than the health left, yet health must read exactly 0 at the end and
  // not go below it. A second hit, a wall contact and a direct Death() then each try to end the
  // match again.
  ai().HitDamage(HIT::NORMAL, 100);
  ASSERT_TRUE(ai().isDead());
  ai().HitDamage(HIT::NORMAL, 5);
  ai().OnContactTag("Wall");
  ai().Death();
  EXPECT_EQ(ai().currentHP(), 0);
  EXPECT_EQ(display().named("ShowPvPResult").size(), 1u);
}

// Both fighters take a lethal hit in one frame: the first death ends the match, the other hit
// is ignored.
void fallTogether(OpponentMatchTest& t, hero::AIController& ai, hero::PlayerController& hero,
                  testutil::RecordingDisplay& display, bool heroFirst) {
  (void)t;
  // No step runs between the two hits, so both fall in one frame and the order of the calls alone
  // decides the winner.
  if (heroFirst) {
    hero.HitDamage(HIT::MISS, hero.currentHP());
    ai.HitDamage(HIT::NORMAL, ai.currentHP());
  } else {
    ai.HitDamage(HIT::NORMAL, ai.currentHP());
    hero.HitDamage(HIT::MISS, hero.currentHP());
  }
  EXPECT_EQ(display.named("ShowPvPResult").size(), 1u);
  // The argument tells whether the hero won, so it is False when the hero falls first.
  EXPECT_TRUE(display.has(heroFirst ? "ShowPvPResult(False)" : "ShowPvPResult(True)"));
  EXPECT_GT(heroFirst ? ai.currentHP() : hero.currentHP(), 0) << "the winner keeps its health";
}

TEST_F(OpponentMatchTest, BothFallingInOneFrameOpponentFirstEndsTheMatchOnce) {
  fallTogether(*this, ai(), hero(), display(), false);
}

TEST_F(OpponentMatchTest, BothFallingInOneFrameHeroFirstEndsTheMatchOnce) {
  fallTogether(*this, ai(), hero(), display(), true);
}

TEST_F(OpponentMatchTest, ItsDeathSlowsTheGameForTwoRealSecondsThenNot) {
  ai().HitDamage(HIT::NORMAL, ai().currentHP());
  engine.step();
  EXPECT_FLOAT_EQ(world().time().timeScale, 0.3f);
  // Real time is measured because game time runs at 0.3 meanwhile: 2 real seconds are only 0.6
  // game seconds.
  const double start = world().time().unscaledTime;
  while (world().time().unscaledTime - start < 2.1)
    engine.step();
  EXPECT_FLOAT_EQ(world().time().timeScale, 1);
  EXPECT_TRUE(stepUntil([this] { return !display().named("ShowResult(True, 0)").empty(); }, 4));
}

TEST_F(OpponentMatchTest, TheHerosDeathStopsTheOpponent) {
  hero().HitDamage(HIT::MISS, hero().currentHP());
  EXPECT_EQ(ai().runningSequenceCount(), 0u);
  const float before = ai().attaciTime;
  // Decisions are switched on again by hand, so a pause can't be the reason that nothing runs. Had
  // the step been taken, the attack timer would have moved.
  ai().setPlaying(true);
  ai().Decide(0.1f);
  EXPECT_FLOAT_EQ(ai().attaciTime, before) << "no decision while the hero is down";
}

// The opponent is off until the match switches it on; it still joins the first match.
TEST_F(PvPFixture, AHiddenOpponentStillPlaysTheFirstMatch) {
  // Built on the plain fixture, because OpponentMatchTest starts the match in its SetUp and the
  // hidden state could no longer be seen.
  start();
  ASSERT_FALSE(ai().gameObject().activeSelf());
  gm().PvPGameStart();
  EXPECT_TRUE(ai().gameObject().activeSelf());
  EXPECT_GT(ai().currentHP(), 0) << "Initialize ran on the match event";
  EXPECT_TRUE(stepUntil([this] { return ai().isStart; }, 8));
  EXPECT_GT(ai().transform().position().x, hero::AIController::kWalkInStopX);
}

// --- Pets --------------------------------------------------------------------------------------

TEST_F(OpponentMatchTest, APetStrikeNeverDealsLessThanOne) {
  hero::Pet& pet = live(ai().arrPet[3]);
  // With no weapon or buff damage the strike would be 0, and the floor of 1 takes over.
  ai().weapon.damage = 0;
  ai().buffDamage = 0;
  EXPECT_FLOAT_EQ(pet.Damage(1), 1);
  ai().weapon.damage = 10;
  ai().weapon.enchant = 0;
  ai().devilPower = ai().damageUpPerAttack = ai().damageUpByWeaponType = 0;
  ai().weapon.weapon_type = core::WEAPON_TYPE::CLAW;
  // With the other bonuses at 0, a claw's strike at 0.3 comes to 10 * 0.3 * 2.3 = 6.9, well above
  // that floor.
  EXPECT_FLOAT_EQ(pet.Damage(0.3f), 10 * 0.3f * 2.3f);
}

TEST_F(OpponentMatchTest, TheOpponentsPetsStrikeItsFloor) {
  battle::Monster& front = minionAhead(0.6f);
  const float hp = front.currentHP();
  // The set-up may have hidden this pet, so it is shown again before it is initialized.
  live(ai().arrPet[3]).gameObject().setActive(true);
  ai().EnablePetAttacks();
  live(ai().arrPet[3]).Initialize();
  for (int i = 0; i < 5; ++i)
    engine.step();
  EXPECT_LT(front.currentHP(), hp);
}

// Gives the hero pets 0 to 4. They are marked as owned before start(), because the scene shows a
// pet only if it is owned by then.
class HeroPetTest : public PvPFixture {
 protected:
  void SetUp() override {
    PvPFixture::SetUp();
    for (int i = 0; i < 5; ++i)
      prefs().set(core::keys::Pet(i), true);
    start();
    climbFrom(3);
  }
  hero::Pet& pet(int n) {
    // A cast to a reference throws if the entry is not a hero::Pet, so a wrong scene fails the
    // test here.
    return dynamic_cast<hero::Pet&>(live(hero().arrPet[static_cast<std::size_t>(n)]));
  }
};

TEST_F(HeroPetTest, PetThreeShootsAtZeroThreeAndSixSecondsAndSoundsOnAnEmptyFloor) {
  floor().DeleteMonster();
  hero().isWallCollision = false;
  pet(3).SetAttackEnable(true);
  pet(3).StartAttack();
  std::vector<double> shots;
  const double start = world().time().time;
  // A shot is noticed when the count of its sound grows. The sounds are read before each step, so
  // a shot fired by StartAttack itself is timed at 0. The 6.5 s window takes in the third shot and
  // ends before a fourth at 9.
  std::size_t heard = 0;
  while (world().time().time - start < 6.5) {
    std::size_t n = 0;
    for (const std::string& s : sounds())
      n += s == "pet_shadow_shot" ? 1 : 0;
    if (n > heard) shots.push_back(world().time().time - start);
    heard = n;
    engine.step();
  }
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_NEAR(shots[0], 0, 0.05);
  EXPECT_NEAR(shots[1], 3, 0.05);
  EXPECT_NEAR(shots[2], 6, 0.05);
}

TEST_F(HeroPetTest, PetFourCallsThreeStrikesAlongTheLineEveryFiveSeconds) {
  floor().DeleteMonster();
  hero().isWallCollision = false;
  pet(4).SetAttackEnable(true);
  pet(4).StartAttack();
  const double start = world().time().time;
  std::vector<std::pair<double, float>> strikes;  // (when, x from the hero)
  // A strike counts at the moment its effect goes from hidden to shown, so an effect that stays up
  // over many frames is counted once.
  bool wasShown[3] = {false, false, false};
  while (world().time().time - start < 10.5) {
    for (std::size_t k = 0; k < 3; ++k) {
      const eng::GameObject& e = live(pet(4).arrObj_MultiAttackEffect[k]);
      if (e.activeSelf() && !wasShown[k])
        strikes.emplace_back(world().time().time - start,
                             e.transform().position().x - hero().transform().position().x);
      wasShown[k] = e.activeSelf();
    }
    engine.step();
  }
  // Two rounds of three. Rounds at 0, 5 and 10 s would give nine, so the first round does not come
  // at once.
  ASSERT_EQ(strikes.size(), 6u);
  for (std::size_t i = 0; i < 3; ++i) {
    // The effects stand 1.2, 2.4 and 3.6 ahead of the hero; entries i and i + 3 are the same place
    // in successive rounds.
    EXPECT_NEAR(strikes[i].second, 1.2f * static_cast<float>(i + 1), 0.05f);
    EXPECT_NEAR(strikes[i + 3].first - strikes[i].first, 5, 0.05);
  }
}

TEST_F(HeroPetTest, NoPetStrikesAgainstTheWallAndTheStrikesResumeTheFrameAfter) {
  hero().isWallCollision = true;
  EXPECT_FALSE(pet(3).CanStrike());
  pet(3).SetAttackEnable(true);
  pet(3).StartAttack();
  for (int i = 0; i < 30; ++i)
    engine.step();
  const auto shots = [this] {
    std::size_t n = 0;
    for (const std::string& s : sounds())
      n += s == "pet_shadow_shot" ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shots(), 0u);
  hero().isWallCollision = false;
  engine.step();
  // One step after the wall is left the shot is there: a strike held back by the wall waits for
  // the way to clear and does not sit out another 3 s interval.
  EXPECT_EQ(shots(), 1u);
}

TEST_F(HeroPetTest, PetTwoAddsAHeartToTheHero) {
  EXPECT_FLOAT_EQ(pet(2).HealthBonus(), 1);
  // The 1 is pet 2's heart and the 0 stands for the passives. The other four pets are owned too,
  // so the sum also shows that they add nothing.
  EXPECT_FLOAT_EQ(hero().hp, hero().baseHp + 1 + 0) << "no passive adds health by default";
}

}  // namespace
