/*
 * Checks the hero's blows, dash, guard, damage taking, wall and barrier contacts and damage
 * formula on a running floor. The fixture climbs to floor 0 and halts the enemy line, so that
 * whatever moves or strikes afterwards is the test's own doing. A typical test places targets at
 * the hero's height, steps the engine so that physics sees them, makes one call on the hero, then
 * reads the dummies' hits, the recorded display calls and the sounds. Blow tests take the expected
 * damage from finalDamage() just before the blow, and the last two tests check that formula
 * itself.
 */
#include <gtest/gtest.h>

#include "core/items/DevilPowerBonus.h"

#include "engine/physics/RigidBody.h"
#include "hero/helpers/HeroFixture.h"
#include "hero/helpers/TargetDummy.h"

namespace {

using hero::HIT;
using testutil::live;
using testutil::placeDummy;
using testutil::TargetDummy;

// The hero on the line of floor 0 with the floor's own line halted far to the right.
class CombatTest : public testutil::HeroFixture {
 protected:
  // The order matters: start() runs the configure hook, so the hook has to be assigned first, and
  // the line can only be halted once the climb has reached the floor.
  void SetUp() override {
    HeroFixture::SetUp();
    // The blows' own damage: the cards' passives (their own tests) add nothing here.
    configure = [this](core::GameManager&) {
      if (auto* inventory = world().findComponent<core::InventoryManager>(true)) {
        inventory->arrShieldPassiveSkillData.clear();
        inventory->arrArmorPassiveSkillData.clear();
      }
    };
    start();
    climbFrom(0);
    floor().StopMonsterAttack();
    engine.step();
    // Read after the climb and one more step, when the hero stands on the floor. The dummies and
    // the teleports use this height, so that distances in the tests are purely horizontal.
    heroY = hero().transform().position().y;
  }
  int attackEvents() const { return attacks; }
  // Subscribes a counter that lives in the fixture. Call it once per test, since a second call
  // would count each event twice.
  void countAttackEvents() {
    hero().event_Attack.add([this] { ++attacks; });
  }
  // Moves the floor's front minion to `x` and holds it there.
  battle::Monster& frontMinionAt(float x) {
    battle::Monster* m = minions().front();
    // Stopped before it is moved, so that its own walk does not carry it away from the chosen
    // spot. The body is what gets teleported, so callers step the engine before they rely on the
    // new position.
    m->Stop({});
    live(m->rb).teleport({x, heroY});
    return *m;
  }

  float heroY = 0;
  int attacks = 0;
};

TEST_F(CombatTest, APressSoonerThanTheMinimumDelayIsIgnored) {
  // attackedTime is the time since the last accepted press. Starting at 1 puts the first press
  // well past the minimum delay, and an accepted press sets it back to 0.
  hero().attackedTime = 1;
  hero().Click_Attack();
  EXPECT_FLOAT_EQ(hero().attackedTime, 0);
  engine.step(3);  // 0.05 s
  const float since = hero().attackedTime;
  hero().Click_Attack();
  EXPECT_FLOAT_EQ(hero().attackedTime, since) << "ignored: not reset";
  // Seven steps of 1/60 s have now passed since the accepted press, about 0.117 s. With the
  // refusal at 0.05 s this brackets the minimum delay between the two.
  engine.step(4);
  hero().Click_Attack();
  EXPECT_FLOAT_EQ(hero().attackedTime, 0) << "0.12 s after the first: accepted";

  // A full second since the last press rules out the delay as the reason, so only the pause can
  // make this press fail.
  hero().attackedTime = 1;
  hero().Pause();
  hero().Click_Attack();
  EXPECT_FLOAT_EQ(hero().attackedTime, 1) << "ignored while paused";
}

TEST_F(CombatTest, TheSpearHitsTheEliteAndTheTwoNearestMinions) {
  hero().weapon.weapon_type = core::WEAPON_TYPE::SPEAR;
  // The limit counts minions only: with 2 the blow still lands on three targets, because the elite
  // comes on top.
  hero().maxAttackCount = 2;
  countAttackEvents();
  // From the hero's line at -2.3 the distances are Near 0.65, Middle 0.8, Elite 0.85 and Far 0.95.
  // They are created out of that order, so a choice by creation order would strike Far and fail.
  // The elite is hit although both chosen minions stand closer.
  TargetDummy& far = placeDummy(world(), "Far", {-1.35f, heroY}, 100);
  TargetDummy& near = placeDummy(world(), "Near", {-1.65f, heroY}, 100);
  TargetDummy& middle = placeDummy(world(), "Middle", {-1.5f, heroY}, 100);
  TargetDummy& elite = placeDummy(world(), "Elite", {-1.45f, heroY}, 100, true);
  engine.step();
  // No chance of a critical, so the damage read on the next line is exactly what each target must
  // receive.
  hero().critical = 0;
  const float damage = hero().finalDamage();
  hero().Attack();
  ASSERT_EQ(elite.hits.size(), 1u);
  ASSERT_EQ(near.hits.size(), 1u);
  ASSERT_EQ(middle.hits.size(), 1u);
  EXPECT_TRUE(far.hits.empty());
  EXPECT_EQ(near.hits[0], std::make_pair(HIT::NORMAL, damage));
  // The event is raised once per target struck, not once per blow.
  EXPECT_EQ(attackEvents(), 3);
  EXPECT_TRUE(played("player_attack_hit_1") || played("player_attack_hit_2") ||
              played("player_attack_hit_3") || !sounds().empty());
}

TEST_F(CombatTest, ASwordHitsOnlyTheNearestMinionAndACriticalDoublesTheBlow) {
  TargetDummy& near = placeDummy(world(), "Near", {-1.65f, heroY}, 100);
  TargetDummy& next = placeDummy(world(), "Next", {-1.5f, heroY}, 100);
  engine.step();
  // A critical chance of 1 makes the doubling certain. finalDamage() does not include it, hence
  // the factor 2 in the expected hit.
  hero().critical = 1;
  const float damage = hero().finalDamage();
  hero().Attack();
  ASSERT_EQ(near.hits.size(), 1u);
  EXPECT_EQ(near.hits[0], std::make_pair(HIT::CRITICAL, 2 * damage));
  EXPECT_TRUE(next.hits.empty());
  EXPECT_TRUE(played("cha_attack_hit_critical"));
}

TEST_F(CombatTest, AClawKillStepsTheBodyAndTheBuffHitsASurvivorTwice) {
  hero().weapon.weapon_type = core::WEAPON_TYPE::CLAW;
  countAttackEvents();
  hero().critical = 0;
  // Half a hit point, so that one blow kills. The step forward is the reward of a kill and is
  // measured from x0, read just before the blow.
  TargetDummy& weak = placeDummy(world(), "Weak", {-1.6f, heroY}, 0.5f);
  engine.step();
  const float x0 = hero().transform().position().x;
  hero().Attack();
  EXPECT_FALSE(weak.IsLive());
  EXPECT_NEAR(hero().transform().position().x, x0 + hero::PlayerController::kClawStep, 1e-4f);
  EXPECT_NEAR(live(hero().rb).position().x, x0 + hero::PlayerController::kClawStep, 1e-4f)
      << "the physics body steps, not only the picture";
  EXPECT_EQ(attackEvents(), 1);

  // The second strike deals this share of the first, and only a target that survives the first can
  // take it. Tough has 1000 hit points for that reason. One event from the kill and two from this
  // blow make the 3 expected below.
  hero().claw2ndAttack = 0.5f;
  TargetDummy& tough = placeDummy(world(), "Tough", {-1.35f, heroY}, 1000);
  engine.step();
  const float damage = hero().finalDamage();
  hero().Attack();
  ASSERT_EQ(tough.hits.size(), 2u);
  EXPECT_FLOAT_EQ(tough.hits[1].second, damage * 0.5f);
  EXPECT_EQ(attackEvents(), 3);
}

TEST_F(CombatTest, ABlowAtNothingPlaysAMissAndDoesNothingElse) {
  hero().isWallCollision = true;
  // Remembered so that only a shake begun by this blow fails the test, not one still running from
  // before.
  const bool shaking = camera().isShaking();
  hero().Attack();
  EXPECT_FALSE(camera().isShaking() && !shaking);
  EXPECT_TRUE(hero().isWallCollision) << "a miss does not clear the wall flag";
  // The miss has several possible sounds with a common beginning, so the search compares the
  // prefix only.
  bool missSound = false;
  for (const std::string& s : sounds())
    missSound = missSound || s.rfind("player_attack_miss", 0) == 0;
  EXPECT_TRUE(missSound);
}

TEST_F(CombatTest, ABlowWhilePushedOnTheWallPutsTheHeroBackOnItsLine) {
  placeDummy(world(), "Near", {-1.75f, heroY}, 100);
  // Left of the line at -2.3, as after a push to the wall, with the dummy 0.7 away and in reach. A
  // blow that lands clears the wall flag and sets the hero back, where the miss in the test above
  // leaves the flag alone.
  live(hero().rb).teleport({-2.45f, heroY});
  hero().isWallCollision = true;
  engine.step();
  hero().Attack();
  EXPECT_FALSE(hero().isWallCollision);
  EXPECT_FLOAT_EQ(hero().transform().position().x, hero::PlayerController::kLineX);
  EXPECT_TRUE(camera().isShaking());
}

TEST_F(CombatTest, ADashNeedsAnEnemyInTheRayFartherThanItsMinimum) {
  // Nothing in the ray: the floor's line stands more than 10 units away.
  for (battle::Monster* m : minions())
    live(m->rb).teleport({9, heroY});
  engine.step();
  hero().Click_Dash();
  EXPECT_FALSE(hero().isDashing());
  // An enemy within 0.6.
  battle::Monster& m = frontMinionAt(hero().transform().position().x + 0.5f);
  engine.step();
  hero().Click_Dash();
  EXPECT_FALSE(hero().isDashing());
  // A refused dash must not start the button's cooldown, neither for lack of an enemy nor for one
  // standing too close.
  EXPECT_TRUE(display().named("SetCooltimeDashButton").empty());
  // Two units off: the dash runs.
  live(m.rb).teleport({hero().transform().position().x + 2, heroY});
  engine.step();
  hero().Click_Dash();
  EXPECT_TRUE(hero().isDashing());
  EXPECT_TRUE(played("cha_dash"));
  EXPECT_FLOAT_EQ(live(hero().rb).velocity().x, 7 * hero().moveSpeed);
  EXPECT_TRUE(display().has("SetCooltimeDashButton(0.5)"));
  // Contact ends it and the enemy takes the dash blow (0 without the talent).
  const float hp = m.currentHP();
  // Two units at seven times the walking speed take well under the one second allowed. The enemy's
  // health was read while the dash was running, so a dash blow with damage would show in the next
  // check.
  ASSERT_TRUE(stepUntil([this] { return !hero().isDashing(); }, 1));
  EXPECT_FLOAT_EQ(m.currentHP(), hp);
  EXPECT_FLOAT_EQ(live(hero().rb).velocity().x, 0);
}

TEST_F(CombatTest, AGuardOutOfReachStaysArmedAndBlocksTheNextNormalHit) {
  frontMinionAt(hero().transform().position().x + hero::PlayerController::kGuardReach + 0.05f);
  engine.step();
  // The flag is what arms the guard, and Click_Deffense() only tries to use it at once. With the
  // enemy 0.05 beyond reach that attempt changes nothing, and the flag waits for the next normal
  // hit.
  hero().isGaurd = true;  // the guard button is held
  hero().Click_Deffense();
  engine.step(2);
  EXPECT_TRUE(hero().isGaurd) << "nothing in reach: the guard stays armed";
  EXPECT_FALSE(played("cha_guard"));
  const float hp = hero().currentHP();
  // HitDamage() returns whether the hit killed the hero, so false alone does not mean blocked. The
  // unchanged health and the cleared flag show the block, and the cooldown starts only now that
  // the guard is used.
  EXPECT_FALSE(hero().HitDamage(HIT::NORMAL, 1));
  EXPECT_FLOAT_EQ(hero().currentHP(), hp);
  EXPECT_FALSE(hero().isGaurd) << "spent by the block";
  EXPECT_TRUE(display().has("SetCooltimeDeffenseButton(2)"));
  // Released (the button clears it): the next normal hit costs a heart.
  EXPECT_FALSE(hero().HitDamage(HIT::NORMAL, 1));
  EXPECT_FLOAT_EQ(hero().currentHP(), hp - 1);
}

TEST_F(CombatTest, AGuardInReachPushesTheLineAndReturnsTheHeroToItsLine) {
  int guards = 0;
  hero().event_Deffense.add([&guards] { ++guards; });
  // Half a unit right of the line, with the enemy 0.6 ahead and within the guard's reach. The
  // distance to the line sets how long the return takes.
  live(hero().rb).teleport({-1.8f, heroY});
  battle::Monster& m = frontMinionAt(-1.8f + 0.6f);
  engine.step();
  hero().isGaurd = true;
  hero().isWallCollision = true;
  hero().Click_Deffense();
  EXPECT_TRUE(played("cha_guard"));
  EXPECT_EQ(guards, 1);
  EXPECT_FALSE(hero().isGaurd);
  EXPECT_FALSE(hero().isWallCollision);
  EXPECT_TRUE(hero().isInvincibility);
  // d = -1.8 + 2.3 = 0.5: 0.1 + 0.733 * 0.5 / dashDistance seconds back to the line.
  const float t = 0.1f + 0.733f * 0.5f / hero().dashDistance;
  EXPECT_TRUE(display().has(eng::format("SetSkillButtonsEnable(False, {0}, False, False)", t)));
  // Runs just past the computed return time, then 0.8 s more for the push and the invincibility to
  // end. The enemy began at -1.2, so the check further down asks for a push of more than 0.5.
  engine.stepSeconds(t + 0.05);
  EXPECT_NEAR(hero().transform().position().x, hero::PlayerController::kLineX, 0.02f);
  engine.stepSeconds(0.8);
  EXPECT_GT(m.transform().position().x, -1.2f + 0.5f) << "the line was pushed back";
  EXPECT_FALSE(hero().isInvincibility);
}

TEST_F(CombatTest, HitDamageTable) {
  struct Case {
    const char* name;
    HIT hit;
    float damage;
    bool invincible, guarded;
    float startHp;
    bool killed;
    float hpAfter;
    const char* lock;  // the lock the hit asks for, or ""
  };
  // Each row is one hit on a freshly entered hero, whose health is 5. In these rows a critical
  // takes no health even without a guard, and it does not use the guard up. A lethal hit of 3 on 2
  // hit points ends at 0, not at -1, and asks for none of the locks listed here.
  const Case cases[] = {
      {"invincible", HIT::NORMAL, 2, true, false, 5, false, 5, ""},
      {"critical", HIT::CRITICAL, 2, false, false, 5, false, 5, ""},
      {"critical guarded", HIT::CRITICAL, 2, false, true, 5, false, 5, ""},
      {"guarded normal", HIT::NORMAL, 2, false, true, 5, false, 5, ""},
      {"normal", HIT::NORMAL, 2, false, false, 5, false, 3,
       "SetSkillButtonsEnable(False, 1, False, False)"},
      {"miss (the wall)", HIT::MISS, 1, false, false, 5, false, 4,
       "SetSkillButtonsEnable(False, 1, False, True)"},
      {"lethal", HIT::NORMAL, 3, false, false, 2, true, 0, ""},
      {"lethal miss", HIT::MISS, 1, false, false, 1, true, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh health and state: a new entry onto the floor (its walls off, as a filled floor's).
    floor().SetWallCollidersEnabled(false);
    hero().Initialize();
    ASSERT_TRUE(stepUntil([this] { return !hero().isEnteringFloor(); }, 10));
    floor().StopMonsterAttack();
    hero().isInvincibility = c.invincible;
    hero().isGaurd = c.guarded;
    // One-point hits bring the health down to the row's start: the row that starts at 2 takes
    // three of them.
    while (hero().currentHP() > c.startHp)
      hero().HitDamage(HIT::MISS, 1);
    // Written again so that the row's value holds whatever the preparing hits did to it. The
    // display log is emptied and the sounds counted for the same reason, to leave only the traces
    // of the hit under test.
    hero().isInvincibility = c.invincible;
    display().calls.clear();
    const std::size_t soundsBefore = device.played().size();
    EXPECT_EQ(hero().HitDamage(c.hit, c.damage), c.killed);
    EXPECT_FLOAT_EQ(hero().currentHP(), c.hpAfter);
    if (c.invincible) {
      EXPECT_EQ(device.played().size(), soundsBefore) << "no sound";
      EXPECT_TRUE(display().calls.empty()) << "no display change";
    } else {
      EXPECT_EQ(sounds().at(soundsBefore), "cha_hit");
    }
    if (*c.lock) {
      EXPECT_TRUE(display().has(c.lock));
    }
    if (c.guarded && c.hit == HIT::NORMAL) {
      EXPECT_FALSE(hero().isGaurd);
    }
    if (c.hit == HIT::CRITICAL) {
      EXPECT_EQ(hero().isGaurd, c.guarded) << "a critical keeps the guard";
    }
    if (c.killed) {
      EXPECT_TRUE(hero().isDying());
      // A dead hero does not die again.
      EXPECT_FALSE(hero().HitDamage(HIT::NORMAL, 5));
      EXPECT_FALSE(hero().HitDamage(HIT::MISS, 1));
      // Long enough for the collapse to run to its end. A single result call proves that the two
      // extra hits on the dying hero queued no second one. Time scale and revival flag are then
      // put back for the next row.
      engine.stepSeconds(6);
      EXPECT_EQ(display().named("ShowResult(False, 0)").size(), 1u);
      world().setTimeScale(1);
      hero().isRevibed = false;
    }
  }
}

TEST_F(CombatTest, AWallContactCostsOnePointOnlyOnce) {
  // Sets the halted line moving again, which pushes the hero to the wall within the 8 s allowed.
  floor().SetMonsterAttack(0);
  ASSERT_TRUE(stepUntil([this] { return hero().currentHP() < hero().hp; }, 8));
  EXPECT_FLOAT_EQ(hero().currentHP(), hero().hp - 1);
  EXPECT_TRUE(hero().isWallCollision);
  EXPECT_FALSE(floor().isEnemyAttacking) << "the line halts";
  EXPECT_NEAR(hero().transform().position().x, hero::PlayerController::kLineX, 0.05f);
  EXPECT_TRUE(display().has("SetSkillButtonsEnable(False, 1, False, True)"));
  // Shoved onto the wall again while the flag is set: nothing more.
  live(hero().rb).setVelocity({-6, 0});
  engine.stepSeconds(1);
  EXPECT_FLOAT_EQ(hero().currentHP(), hero().hp - 1);
}

TEST_F(CombatTest, TheBarrierKnocksTheHeroBackToItsLine) {
  eng::GameObject& barrier = world().createObject("Barrier");
  barrier.setTag("Barrier");
  // Created far from the hero and moved onto it after a step, so that the contact is a new one. At
  // -0.4 with a width of 0.3 the box covers -0.55 to -0.25, where the hero stands at -0.5.
  barrier.transform().setPosition(eng::Vec2{3, heroY + 1.5f});
  auto& box = barrier.addComponent<eng::BoxCollider>(eng::Vec2{0.3f, 3});
  box.setTrigger(true);
  hero().isGaurd = true;
  live(hero().rb).teleport({-0.5f, heroY});
  engine.step();
  barrier.transform().setPosition(eng::Vec2{-0.4f, heroY + 1.5f});
  engine.step(2);
  EXPECT_FALSE(box.enabled()) << "the barrier lets the hero through once";
  EXPECT_FALSE(hero().isGaurd);
  // d = 1.8: the buttons lock for 0.1 + 0.9 * 1.8 / dashDistance seconds, while the hero closes
  // in on its line by its walking speed.
  const float t = 0.1f + 0.9f * 1.8f / hero().dashDistance;
  EXPECT_TRUE(display().has(eng::format("SetSkillButtonsEnable(False, {0}, False, False)", t)));
  EXPECT_TRUE(hero().isMove || hero().isRunning(hero().iEnumeratorMove));
  engine.stepSeconds(t + 0.1);
  EXPECT_FALSE(hero().isRunning(hero().iEnumeratorMove));
  const float x = hero().transform().position().x;
  // More than 0.25 to the left of the start but still short of the line: the lock ends before the
  // walk back is complete.
  EXPECT_LT(x, -0.5f - 0.25f);
  EXPECT_GT(x, hero::PlayerController::kLineX);

  // At x -2 or further left the barrier only switches itself off.
  box.setEnabled(true);
  barrier.transform().setPosition(eng::Vec2{3, heroY + 1.5f});
  live(hero().rb).teleport({hero::PlayerController::kLineX, heroY});
  engine.step();
  display().calls.clear();
  barrier.transform().setPosition(eng::Vec2{-2.3f, heroY + 1.5f});
  engine.step(2);
  EXPECT_FALSE(box.enabled());
  EXPECT_TRUE(display().named("SetSkillButtonsEnable").empty());
}

TEST_F(CombatTest, TheDamageFormulaCarriesEnchantTalentsBerserkAndTheDemonForm) {
  // With a devil power of 0 the numbers are: base 1 + 6 * 1.5 = 10, then 10 * 1.5 * 1.2 = 18 with
  // the talents, 36 as skill damage and 27 in the demon form. The two damage-up shares add to each
  // other inside the bracket, while the talents and the form multiply the whole.
  hero().attackPower = 4;
  hero().enchant = 5;  // a = 4 * 1.5 = 6
  hero().buffDamage = 1;
  hero().damageUpPerAttack = 0.25f;
  hero().damageUpByWeaponType = 0.25f;
  const float devil = testutil::live(core::InventoryManager::instance()).devilPower();
  const float base = 1 + 6 * (1 + devil + 0.5f);
  EXPECT_FLOAT_EQ(hero().finalDamage(), base);
  talents().values[core::TALENT::ATTACK_DAMAGE_UP] = 0.5f;
  talents().values[core::TALENT::BERSERK] = 0.1f;
  talents().values[core::TALENT::SKILL_DAMAGE_UP] = 1;
  // Berserk adds its 0.1 for each missing hit point, so two missing give the factor 1.2.
  hero().HitDamage(HIT::MISS, 2);  // two hit points missing
  EXPECT_FLOAT_EQ(hero().finalDamage(), base * 1.5f * 1.2f);
  EXPECT_FLOAT_EQ(hero().skillDamage(), base * 1.5f * 1.2f * 2);
  talents().values[core::TALENT::DEVIL] = 0.5f;
  hero().isDemonization = true;
  EXPECT_FLOAT_EQ(hero().finalDamage(), base * 1.5f * 1.2f * 1.5f);
}

TEST_F(CombatTest, EarnedTrophiesAddTheirShareOfTheDevilPower) {
  hero().attackPower = 10;
  hero().enchant = 0;
  auto& inventory = testutil::live(core::InventoryManager::instance());
  inventory.listShield.front()->level = 5;  // some devil power to take a share of
  const float devil = inventory.devilPower();
  // With no devil power the trophies' share would be 0 and the comparison at the end would prove
  // nothing.
  ASSERT_GT(devil, 0);
  // Read before the trophy keys are set. The formula takes them from the preferences when it is
  // called, so the later call shows the difference: with a devil power of 0.5 it would be 10 * 0.5
  // * 0.06 = 0.3.
  const float plain = hero().finalDamage();
  // The 600 and 1800 trophies: 0.02 + 0.04 of the devil power on top.
  prefs().set(core::keys::PvP_Reward(600), true);
  prefs().set(core::keys::PvP_Reward(1800), true);
  prefs().set(core::keys::PvP_Reward(100), true);  // not a trophy score
  EXPECT_FLOAT_EQ(core::GetBonusDevilPower(prefs()), 0.06f);
  EXPECT_NEAR(hero().finalDamage(), plain + 10 * devil * 0.06f, 1e-4);
}

}  // namespace
