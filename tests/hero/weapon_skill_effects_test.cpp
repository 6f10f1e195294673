/*
 * Casts each weapon's two active skills on stub targets and checks the hits, times, shakes and
 * sounds that follow. A test places stubs at chosen x positions, calls cast with a skill asset, a
 * bubble count and, for the opponent, a flag, then steps the engine until the effect is gone. Hit
 * times count from the cast, and each cast starts the hit records afresh, so the loops over cases
 * do not clear them. Expected damage is a factor from the DataManager tables times the caster's
 * damage, except that the opponent's sword wave uses the hero's.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/Monster.h"
#include "core/DataManager.h"
#include "hero/helpers/SkillEffectFixture.h"
#include "hero/skills/SwordEffect.h"
#include "hero/skills/SwordSkill2.h"

namespace {

using hero::HIT;
using testutil::live;

// One frame at 60 per second. An effect's first frame and the rounding of waits to whole frames
// shift its times, hence the usual tolerance of 2.5 frames, about 0.04 s.
constexpr double kFrame = 1.0 / 60;

class WeaponSkillEffectTest : public testutil::SkillEffectFixture {
 protected:
  // Indexes 1 and 2 are the active skills used here. The asset comes back as a live reference, so
  // a change made to it lasts beyond the cast.
  hero::WeaponSkillData& sword(std::size_t i) { return asset(inventory().arrSwordSkillData, i); }
  hero::WeaponSkillData& spear(std::size_t i) { return asset(inventory().arrSpearSkillData, i); }
  hero::WeaponSkillData& claw(std::size_t i) { return asset(inventory().arrClawSkillData, i); }
  const core::DataManager& data() { return live(core::DataManager::instance()); }
  float skillDamage() { return hero().skillDamage(); }
  // Every hit on `target` deals `damage` (relative tolerance), of `kind`.
  void expectHits(const std::string& target, std::size_t count, HIT kind, float damage,
                  const std::string& label) {
    // The count is asserted first, because the loop would pass on an empty list. A failed assert
    // leaves only this helper; the calling test goes on. A damage of 1000 may be off by 0.01.
    const auto rows = hitsOn(target);
    ASSERT_EQ(rows.size(), count) << label << " on " << target;
    for (const HitRow& h : rows) {
      EXPECT_EQ(h.kind, kind) << label;
      EXPECT_NEAR(h.damage, damage, std::abs(damage) * 1e-5f) << label;
    }
  }
};

// --- Sword waves ---------------------------------------------------------------------------------

TEST_F(WeaponSkillEffectTest, SwordWavesFollowTheBubblesFromTheFirstWavesStart) {
  stub("A", -1.0f);
  stub("B", 0.5f);
  const auto& table = data().WEAPON_SKILL_ACTIVE1_SWORD_DAMAGE;
  struct Case {
    int bubbles;
    std::vector<float> factors;  // per wave, in order
    std::vector<std::string> sounds;
  };
  const Case cases[] = {
      {1, {table[0]}, {}},
      {2, {table[0], table[1]}, {"skill_earthcutting_s", "skill_earthcutting_s"}},
      {3,
       {table[0], table[1], table[2]},
       {"skill_earthcutting_s", "skill_earthcutting_s", "skill_earthcutting_l"}},
      {5, {table[0], table[1], table[2]}, {}},  // more bubbles than waves: still three
  };
  for (const Case& c : cases) {
    const std::string label = "b=" + std::to_string(c.bubbles);
    const auto wave = cast(sword(1), c.bubbles);
    const double gone = runUntilGone(wave, 3);
    EXPECT_NEAR(gone, 1 + kFrame, 2.5 * kFrame) << label << ": the first wave goes after 1 s";
    // The later waves start 0.3 s and 0.6 s after the first, so they outlive it by about that much
    // and are gone before this second is over.
    engine.stepSeconds(1.0);  // the extra waves end too
    for (const char* target : {"A", "B"}) {
      const auto rows = hitsOn(target);
      ASSERT_EQ(rows.size(), c.factors.size()) << label << " " << target;
      for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].kind, HIT::MISS) << label << ": no damage number";
        EXPECT_NEAR(rows[i].damage, c.factors[i] * skillDamage(), 1e-2f) << label << " wave " << i;
        // Each wave starts at the first one's starting point, 0.3 s after the one before.
        EXPECT_NEAR(rows[i].t - rows[0].t, 0.3 * static_cast<double>(i), 2.5 * kFrame)
            << label << " wave " << i;
      }
    }
    EXPECT_EQ(shakes.size(), 2 * c.factors.size()) << label << ": a shake per hit";
    for (const ShakeRow& s : shakes)
      EXPECT_FLOAT_EQ(s.range, 0.15f);
    std::vector<std::string> waveSounds;
    for (const std::string& s : sounds())
      if (s.rfind("skill_earthcutting", 0) == 0) waveSounds.push_back(s);
    // The row with 5 bubbles leaves its sounds empty and is skipped here; with 1 bubble the empty
    // list is a real expectation.
    if (c.bubbles <= 3) {
      EXPECT_EQ(waveSounds, c.sounds) << label;
    }
    EXPECT_TRUE(world().findComponents<hero::SwordEffect>().empty()) << label;
  }
}

TEST_F(WeaponSkillEffectTest, TheOpponentsSwordWaveHitsWithTheHerosSkillDamage) {
  testutil::StandInOpponent& ai = opponent();
  // Set to a known number so that the source of the damage shows: if the wave used the opponent's,
  // the hit would be 1000 times the factor.
  ai.damage = 1000;
  stub("A", -1.0f);
  runUntilGone(cast(sword(1), 1, true), 3);
  expectHits("A", 1, HIT::MISS, data().WEAPON_SKILL_ACTIVE1_SWORD_DAMAGE[0] * skillDamage(),
             "opponent's wave");
}

// --- Summoned swords
// -------------------------------------------------------------------------------

TEST_F(WeaponSkillEffectTest, SummonedSwordsStrikeAtTheirStrikeAndTheThirdHitsDouble) {
  // The sword stands at the hero + 1; its copies at + 0.5 and + 1 from it, range 1 each.
  stub("A", hero::PlayerController::kLineX + 1.4f);
  const auto& table = data().WEAPON_SKILL_ACTIVE2_SWORD_DAMAGE;
  struct Case {
    int bubbles;
    std::vector<float> factors;
    std::vector<double> lifetimes;  // of the first sword and its copies
  };
  // Each sword hits 0.3 s after the one before and also leaves 0.3 s later, hence 2.5, 2.8 and 3.1
  // s. Doubling applies to the third sword only, so three swords deal table[0] + table[1] + 2 *
  // table[2] times the skill damage in all.
  const Case cases[] = {{1, {table[0]}, {2.5}},
                        {2, {table[0], table[1]}, {2.5, 2.8}},
                        {3, {table[0], table[1], 2 * table[2]}, {2.5, 2.8, 3.1}}};
  for (const Case& c : cases) {
    const std::string label = "b=" + std::to_string(c.bubbles);
    cast(sword(2), c.bubbles);
    std::vector<double> gone;
    std::size_t alive = 1;
    // Lifetimes are read off the falling number of SwordSkill2 components. The number first rises
    // as copies appear, which adds no entry; two swords leaving in one frame would give a single
    // entry and fail the size check. The stop at 3.3 s lies just past the last lifetime of 3.1 s.
    stepUntil(
        [&] {
          const std::size_t n = world().findComponents<hero::SwordSkill2>().size();
          if (n < alive) gone.push_back(sinceCast());
          alive = n;
          return sinceCast() > 3.3;
        },
        4);
    ASSERT_EQ(gone.size(), c.lifetimes.size()) << label;
    for (std::size_t i = 0; i < gone.size(); ++i)
      EXPECT_NEAR(gone[i], c.lifetimes[i], 2.5 * kFrame) << label << " sword " << i;
    const auto rows = hitsOn("A");
    ASSERT_EQ(rows.size(), c.factors.size()) << label;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].kind, HIT::NORMAL);
      EXPECT_NEAR(rows[i].damage, c.factors[i] * skillDamage(), 1e-2f) << label << " sword " << i;
      EXPECT_NEAR(rows[i].t, 0.3 + 0.3 * static_cast<double>(i), 2.5 * kFrame) << label;
    }
    EXPECT_EQ(shakes.size(), rows.size()) << label;
    EXPECT_EQ(playedCount("skill_sword_summonsword"), c.bubbles == 1 ? 0 : c.bubbles) << label;
  }
}

TEST_F(WeaponSkillEffectTest, ASummonedSwordWithNoTargetNeitherHitsNorShakes) {
  stub("Far", 2.5f);
  runUntilGone(cast(sword(2), 3), 4);
  EXPECT_TRUE(hits.empty());
  EXPECT_TRUE(shakes.empty());
}

// --- Thorn field ---------------------------------------------------------------------------------

TEST_F(WeaponSkillEffectTest, ThornsPrickTenTimesWhileTheLineIsSlowedThenWithdraw) {
  stub("A", -2.0f);
  stub("E", 1.5f, true);
  stub("Out", 3.5f);  // past the ray's end
  battle::Monster& line = *minions().front();
  const float speed = line.targetMoveSpeed;
  const auto& factors = data().WEAPON_SKILL_ACTIVE1_SPEAR_DAMAGE;
  const auto& slow = data().WEAPON_SKILL_ACTIVE1_SPEAR_SLOW;
  for (int b : {1, 3}) {
    const std::string label = "b=" + std::to_string(b);
    const auto field = cast(spear(1), b);
    engine.step(2);
    EXPECT_TRUE(hero().isEnableSpearSkill1) << label;
    engine.stepSeconds(1.6);  // the thorns are up
    EXPECT_NEAR(line.targetMoveSpeed, speed * (1 - slow[static_cast<std::size_t>(b - 1)]), 1e-4f)
        << label;
    const double gone = runUntilGone(field, 15);
    EXPECT_FALSE(hero().isEnableSpearSkill1) << label;
    EXPECT_FLOAT_EQ(line.targetMoveSpeed, speed) << label << ": the march speed comes back";
    const float damage = factors[static_cast<std::size_t>(b - 1)] * skillDamage();
    expectHits("A", 10, HIT::NORMAL, damage, label);
    expectHits("E", 10, HIT::NORMAL, damage, label);
    EXPECT_TRUE(hitsOn("Out").empty()) << label;
    const auto rows = hitsOn("A");
    for (std::size_t i = 1; i < rows.size(); ++i)
      EXPECT_NEAR(rows[i].t - rows[i - 1].t, 1, 2.5 * kFrame) << label;
    // Ten thorns up 0.15 s apart, ten seconds of pricks, ten down, one second: then gone.
    EXPECT_NEAR(gone, kFrame + 1.5 + 10 + 1.5 + 1, 0.1) << label;
  }
}

TEST_F(WeaponSkillEffectTest, AFloorClearedMidFieldStopsThePricksYetRestoresAndWithdraws) {
  stub("A", -2.0f);
  const auto field = cast(spear(1), 2);
  // At one prick a second, 4.1 s falls between the third and the fourth prick, so the floor is
  // cleared with seven still to come.
  engine.stepSeconds(1.6 + 2.5);  // the thorns are up and have pricked three times
  ASSERT_EQ(hitsOn("A").size(), 3u);
  for (battle::Monster* m : minions())
    m->HitDamage(HIT::NORMAL, 1e12f);
  // The named characters have to die as well as the line's monsters before the floor counts as
  // clear. A slot that is null or already dead is passed over.
  for (std::size_t i = 0; i < floor().NamedCount(); ++i)
    if (hero::CharacterController* n = floor().NamedAt(i); n && n->IsLive())
      n->HitDamage(HIT::NORMAL, 1e12f);
  ASSERT_TRUE(floor().IsClear());
  // Cleared at about 4.1 s, the field must be gone between 6.55 s and 7.7 s: the wait for the next
  // tick adds anything from 0 to 1 s.
  const double cleared = sinceCast();
  const double gone = runUntilGone(field, 5);
  EXPECT_EQ(hitsOn("A").size(), 3u) << "no prick on a clear floor";
  EXPECT_FALSE(hero().isEnableSpearSkill1);
  // It withdrew at the next tick: ten thorns 0.15 s apart and one second.
  EXPECT_GT(gone, cleared + 1.5 + 1 - 0.05);
  EXPECT_LT(gone, cleared + 1 + 1.5 + 1 + 0.1);
  EXPECT_GE(playedCount("skill_spear_thornshell"), 10) << "the thorns withdraw one by one";
}

// --- Flash, rake and storm
// -------------------------------------------------------------------------

TEST_F(WeaponSkillEffectTest, TheFlashStrikesOnceAlongItsReachAtThreeTenthsOfItsTime) {
  // At the hero + 2 with range 2: the ray runs from the hero's x to the hero + 4.
  const float x = hero::PlayerController::kLineX;
  stub("In", x + 0.3f);
  stub("Far", x + 3.8f, true);
  stub("Out", x + 4.4f);
  const auto& factors = data().WEAPON_SKILL_ACTIVE2_SPEAR_DAMAGE;
  for (int b : {1, 2, 3}) {
    const std::string label = "b=" + std::to_string(b);
    const double gone = runUntilGone(cast(spear(2), b), 3);
    const float damage = factors[static_cast<std::size_t>(b - 1)] * skillDamage();
    expectHits("In", 1, HIT::NORMAL, damage, label);
    expectHits("Far", 1, HIT::NORMAL, damage, label);
    EXPECT_TRUE(hitsOn("Out").empty()) << label;
    EXPECT_NEAR(hits[0].t, kFrame + 0.3, 2.5 * kFrame) << label;
    EXPECT_EQ(shakes.size(), 1u) << label;
    EXPECT_NEAR(gone, kFrame + 1, 2.5 * kFrame) << label;
    EXPECT_EQ(playedCount("skill_spear_flashoflight"), 1);
    EXPECT_EQ(playedCount("skill_spear_flashoflight_explosion"), 1);
  }
}

TEST_F(WeaponSkillEffectTest, RakesAndStormTicksAreCountedWhateverTheirTime) {
  stub("A", hero::PlayerController::kLineX + 1.2f);
  stub("Out", hero::PlayerController::kLineX + 2.6f);
  struct Case {
    std::size_t skill;  // 1 rake, 2 storm
    int bubbles;
    float destroyTime;
    std::size_t ticks;
    float factor;  // of the skill damage, per tick
  };
  const auto& rake = data().WEAPON_SKILL_ACTIVE1_CLAW_DAMAGE;
  const auto& storm = data().WEAPON_SKILL_ACTIVE2_CLAW_DAMAGE;
  // Both skills have a fixed number of hits, so only the storm's damage per hit depends on
  // destroyTime. Five rakes at 0.2 add up to the table value times 1, 2 or 4. The storm spreads
  // table value times seconds over 20 hits: at 0.6 s each hit carries 0.03 of storm[0].
  const Case cases[] = {
      {1, 1, 1, 5, 1 * 0.2f * rake[0]},
      {1, 2, 1, 5, 2 * 0.2f * rake[1]},  // twice as hard per rake as one bubble
      {1, 3, 1, 5, 4 * 0.2f * rake[2]},  // four times
      {1, 1, 0.6f, 5, 0.2f * rake[0]},
      {1, 1, 1.2f, 5, 0.2f * rake[0]},
      {1, 1, 3.3f, 5, 0.2f * rake[0]},
      {1, 5, 1, 5, 0.2f * rake[2]},  // beyond three: the last entry, multiplier 1
      {2, 1, 2, 20, storm[0] * 2 / 20},
      {2, 3, 2, 20, storm[2] * 2 / 20},
      {2, 1, 0.6f, 20, storm[0] * 0.6f / 20},
      {2, 1, 1.2f, 20, storm[0] * 1.2f / 20},
      {2, 1, 3.3f, 20, storm[0] * 3.3f / 20},
  };
  for (const Case& c : cases) {
    const std::string label = (c.skill == 1 ? "rake b=" : "storm b=") + std::to_string(c.bubbles) +
                              " t=" + std::to_string(c.destroyTime);
    hero::WeaponSkillData& a = claw(c.skill);
    const float kept = a.destroyTime;
    a.destroyTime = c.destroyTime;
    const double gone = runUntilGone(cast(a, c.bubbles), 6);
    // Later rows use the same asset, so its own time is put back, and only after the effect has
    // ended.
    a.destroyTime = kept;
    expectHits("A", c.ticks, HIT::NORMAL, c.factor * skillDamage(), label);
    EXPECT_TRUE(hitsOn("Out").empty()) << label;
    EXPECT_EQ(shakes.size(), c.ticks) << label;
    // Each hit's wait can overrun by up to a frame and the overruns add up, so the allowance grows
    // with the hits: 7 frames (0.12 s) for the rake, 22 (0.37 s) for the storm.
    EXPECT_NEAR(gone, kFrame + c.destroyTime, static_cast<double>(c.ticks + 2) * kFrame) << label;
  }
}

// --- The opponent's casts
// --------------------------------------------------------------------------

TEST_F(WeaponSkillEffectTest, TheOpponentsCastsHitWithItsOwnDamageAndMoveIt) {
  testutil::StandInOpponent& ai = opponent();
  ai.damage = 1000;
  stub("A", hero::PlayerController::kLineX + 1.2f);
  struct Case {
    const char* label;
    hero::WeaponSkillData* asset;
    std::size_t hits;
    float factor;  // of the opponent's damage, per hit
  };
  // The storm's 2 / 20 is its time spread over 20 hits, as in the test above, and relies on the
  // asset's own destroyTime being 2 s.
  const Case cases[] = {
      {"summoned sword", &sword(2), 1, data().WEAPON_SKILL_ACTIVE2_SWORD_DAMAGE[0]},
      {"flash", &spear(2), 1, data().WEAPON_SKILL_ACTIVE2_SPEAR_DAMAGE[0]},
      {"rake", &claw(1), 5, 0.2f * data().WEAPON_SKILL_ACTIVE1_CLAW_DAMAGE[0]},
      {"storm", &claw(2), 20, data().WEAPON_SKILL_ACTIVE2_CLAW_DAMAGE[0] * 2 / 20},
  };
  for (const Case& c : cases) {
    // Cleared per case, so the check after the loop sees just the triggers of the last one, the
    // storm.
    ai.triggers.clear();
    runUntilGone(cast(*c.asset, 1, true), 4);
    expectHits("A", c.hits, HIT::NORMAL, c.factor * 1000, c.label);
  }
  EXPECT_EQ(ai.triggers, (std::vector<std::string>{"SwordSkill", "ClawSkill2", "Idle"}))
      << "the storm moves its caster";
  // The thorn field holds the opponent's charge, not the hero's.
  const auto field = cast(spear(1), 1, true);
  engine.step(2);
  EXPECT_TRUE(ai.isEnableSpearSkill1);
  EXPECT_FALSE(hero().isEnableSpearSkill1);
  runUntilGone(field, 15);
  EXPECT_FALSE(ai.isEnableSpearSkill1);
  expectHits("A", 10, HIT::NORMAL, data().WEAPON_SKILL_ACTIVE1_SPEAR_DAMAGE[0] * 1000, "thorns");
}

}  // namespace
