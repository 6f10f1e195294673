/*
 * Casts the epic skills and the god skill on rows of stub targets and checks who is hit, when, how
 * hard and how long the effect lives. Each cast starts the hit and shake records afresh and times
 * are counted from it, so one test can loop over bubble counts. Effects are followed by handle,
 * because they destroy themselves during the run. The last test instead loads templates that lack
 * a part and checks the warning, the empty slot and that the game goes on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/FullScreenOverlay.h"
#include "engine/render/LineRenderer.h"
#include "hero/helpers/SkillEffectFixture.h"
#include "hero/skills/EpicSkill2.h"
#include "hero/skills/GodSkill.h"
#include "hero/skills/SkillAssets.h"
#include "hero/skills/T5_Incarnation.h"

namespace {

using core::WEAPON_TYPE;
using hero::HIT;
using testutil::live;

// One engine step. Events can only fall on steps, so the time tolerances below are written as
// multiples of it.
constexpr double kFrame = 1.0 / 60;

class EpicSkillTest : public testutil::SkillEffectFixture {
 protected:
  hero::WeaponSkillData& epic(std::size_t i) { return asset(inventory().arrEpicSkillData, i); }
  hero::WeaponSkillData& god() {
    auto* a = dynamic_cast<hero::WeaponSkillData*>(inventory().godSkillData.get());
    if (!a) {
      ADD_FAILURE() << "no god skill";
      // The method returns a reference and has nothing to refer to here, so the run ends after the
      // failure is recorded.
      std::abort();
    }
    return *a;
  }
  float skillDamage() { return hero().skillDamage(); }
  // Stubs 0.7 apart over the god strike's whole span, so that every strike finds one.
  void stubRow() {
    // With the line at -2.3 the stubs stand from -1.8 to 2.4.
    for (int i = 0; i < 7; ++i)
      stub("R" + std::to_string(i), hero::PlayerController::kLineX + 0.5f + 0.7f * i);
  }
  // The distinct moments hits landed at.
  std::vector<double> hitMoments() const {
    std::vector<double> out;
    // One strike can hit several stubs in the same step, so a hit counts as a new moment only if
    // it comes more than half a frame after the last one kept. This relies on the hits being
    // stored in order of time.
    for (const HitRow& h : hits)
      if (out.empty() || h.t - out.back() > kFrame / 2) out.push_back(h.t);
    return out;
  }
};

// --- The beam ------------------------------------------------------------------------------------

TEST_F(EpicSkillTest, TheBeamStrikesTheFloorWithItsStrengthAndWidthByBubbles) {
  // In and Elite are 4.2 apart and fit into the beam's length of 4.6. Out is 4.8 from In, beyond
  // what one beam can cover together with it.
  stub("In", -2.2f);
  stub("Elite", 2.0f, true);
  stub("Out", 2.6f);
  struct Case {
    int bubbles;
    float m;
    float width;  // multiplier
  };
  // The strength peaks at three bubbles, 4 * 10 = 40 times the skill damage, and falls back to 10
  // times at four. The width keeps growing by 4 per bubble.
  const Case cases[] = {{1, 1, 4}, {2, 2, 8}, {3, 4, 12}, {4, 1, 16}};
  for (const Case& c : cases) {
    const std::string label = "b=" + std::to_string(c.bubbles);
    const auto beam = cast(epic(1), c.bubbles);
    eng::GameObject* beamObject = beam.get();
    ASSERT_NE(beamObject, nullptr);
    const auto* effect = beamObject->getComponent<hero::EpicSkill2>();
    ASSERT_NE(effect, nullptr);
    const float delay = effect->delay;
    ASSERT_TRUE(stepUntil([&] { return !hits.empty(); }, 3)) << label;
    const double hitAt = hits[0].t;
    // The strike comes 0.45 s after the effect's own delay, which is read from the component while
    // the object still exists.
    EXPECT_NEAR(hitAt, delay + 0.3 * 1.5, 3 * kFrame) << label;
    auto* line = beamObject->getComponentInChildren<eng::LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->widthMultiplier(), c.width) << label;
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_FLOAT_EQ(line->position(1).x - line->position(0).x, 4.6f);
    // One more step, so that the hits on all targets are in before they are counted.
    engine.step();
    const float damage = c.m * skillDamage() * 10;
    for (const char* target : {"In", "Elite"}) {
      const auto rows = hitsOn(target);
      ASSERT_EQ(rows.size(), 1u) << label << " " << target;
      EXPECT_EQ(rows[0].kind, HIT::NORMAL);
      EXPECT_NEAR(rows[0].damage, damage, damage * 1e-5f) << label;
    }
    EXPECT_TRUE(hitsOn("Out").empty()) << label;
    engine.stepSeconds(0.55);
    EXPECT_FLOAT_EQ(line->widthMultiplier(), 0) << label << ": faded";
    const double gone = runUntilGone(beam, 3);
    // The beam outlives its strike by 0.5 + 1.05 = 1.55 s, although its line has already faded to
    // width 0 by then.
    EXPECT_NEAR(gone, hitAt + 0.5 + 0.7 * 1.5, 4 * kFrame) << label;
    EXPECT_EQ(shakes.size(), 1u) << label;
  }
}

TEST_F(EpicSkillTest, TheOpponentsBeamThunderAndFistHitWithTheHerosSkillDamage) {
  testutil::StandInOpponent& ai = opponent();
  // Far from the hero's own figure, so a hit computed from the opponent's damage would show at
  // once.
  ai.damage = 1000;
  stub("A", -1.0f);
  struct Case {
    std::size_t kind;
    float factor;
  };
  // The same factors as for the hero's casts at one bubble: 10 for the beam, 6 for the thunder, 8
  // for the fist.
  for (const Case& c : {Case{1, 10}, Case{2, 6}, Case{3, 8}}) {
    runUntilGone(cast(epic(c.kind), 1, true), 6);
    ASSERT_FALSE(hits.empty()) << c.kind;
    for (const HitRow& h : hits)
      EXPECT_NEAR(h.damage, c.factor * skillDamage(), 1e-2f) << c.kind;
  }
}

// --- Thunder -------------------------------------------------------------------------------------

TEST_F(EpicSkillTest, ThunderStrikesEvenlyFromAheadOfTheCasterToTheFarSide) {
  // Cast at the hero + 0.3: the line runs from the hero + 1.3 to x 2.5, range 0.8.
  const float first = hero::PlayerController::kLineX + 1.3f;
  stub("First", first);
  stub("Last", 2.5f);
  stub("Mid", 0.75f);
  // Strike points: b=1 -1, 2.5; b=2 -1, 0.17, 1.33, 2.5; b=3 -1, -0.3, 0.4, 1.1, 1.8, 2.5.
  struct Case {
    int bubbles;
    std::size_t strikes;
    std::size_t first, last, mid;  // hits on each stub
    float m;
  };
  // Mid at 0.75 is 1.75 from both points of one bubble and gets nothing. With two bubbles 0.17 and
  // 1.33 are each 0.58 away, with three 0.4 and 1.1 are 0.35 away, so two strikes reach it both
  // times. With three bubbles the points are 0.7 apart, inside the range of 0.8, so the end stubs
  // also catch their neighbour's strike.
  const Case cases[] = {{1, 2, 1, 1, 0, 1}, {2, 4, 1, 1, 2, 1}, {3, 6, 2, 2, 2, 1.5f}};
  for (const Case& c : cases) {
    const std::string label = "b=" + std::to_string(c.bubbles);
    const double gone = runUntilGone(cast(epic(2), c.bubbles), 4);
    const float damage = c.m * 6 * skillDamage();
    const auto firstRows = hitsOn("First");
    const auto lastRows = hitsOn("Last");
    ASSERT_EQ(firstRows.size(), c.first) << label;
    ASSERT_EQ(lastRows.size(), c.last) << label;
    EXPECT_EQ(hitsOn("Mid").size(), c.mid) << label;
    for (const HitRow& h : hits)
      EXPECT_NEAR(h.damage, damage, damage * 1e-5f) << label;
    // Each strike lands 0.1 s after it falls; the strikes are 0.65 / count apart.
    const double w = 0.65 / static_cast<double>(c.strikes);
    EXPECT_NEAR(firstRows.front().t, 0.1, 2 * kFrame) << label;
    EXPECT_NEAR(lastRows.back().t, 0.1 + w * static_cast<double>(c.strikes - 1),
                static_cast<double>(c.strikes + 1) * kFrame)
        << label;
    EXPECT_EQ(playedCount("boss_T3_thunder"), static_cast<int>(c.strikes)) << label;
    // Gap times count is always 0.65, so the effect lasts about 1.65 s whatever the bubbles.
    EXPECT_NEAR(gone, w * static_cast<double>(c.strikes) + 1, 0.15) << label;
  }
}

// --- The fist ------------------------------------------------------------------------------------

TEST_F(EpicSkillTest, TheFistPunchesOncePerBubbleUpToThree) {
  // Five units apart, yet both take every punch.
  stub("A", -1.5f);
  stub("B", 3.5f, true);
  struct Case {
    int bubbles;
    std::size_t punches;
    float m;
  };
  // The third bubble adds a punch and raises each to 1.3 * 8 = 10.4 times the skill damage. A
  // fourth adds no punch and loses the raise, so each is back at 8.
  const Case cases[] = {{1, 1, 1}, {2, 2, 1}, {3, 3, 1.3f}, {4, 3, 1}};
  for (const Case& c : cases) {
    const std::string label = "b=" + std::to_string(c.bubbles);
    const double gone = runUntilGone(cast(epic(3), c.bubbles), 6);
    const float damage = c.m * 8 * skillDamage();
    for (const char* target : {"A", "B"}) {
      const auto rows = hitsOn(target);
      ASSERT_EQ(rows.size(), c.punches) << label << " " << target;
      for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_NEAR(rows[i].damage, damage, damage * 1e-5f) << label;
        // Punches land at 1.1, 1.683 and 2.266 s. With three of them the effect is gone at 1 +
        // 1.749 + 1.5 = 4.25 s.
        EXPECT_NEAR(rows[i].t, 1.1 + 0.583 * static_cast<double>(i), 3 * kFrame) << label;
      }
    }
    EXPECT_EQ(shakes.size(), c.punches) << label;
    EXPECT_NEAR(gone, 1 + 0.583 * static_cast<double>(c.punches) + 1.5, 0.1) << label;
  }
}

// --- The spear spirit ----------------------------------------------------------------------------

TEST_F(EpicSkillTest, TheSpearSpiritGetsAtMostThreeBubblesAndRemovesItsEffect) {
  hero().weapon.weapon_type = WEAPON_TYPE::SPEAR;
  struct Case {
    int bubbles;
    int given;
    int perSpear;
  };
  // The last row shows the cap: five bubbles are passed on as three, with the same one attack per
  // spear.
  const Case cases[] = {{1, 1, 5}, {2, 2, 3}, {3, 3, 1}, {5, 3, 1}};
  for (const Case& c : cases) {
    const std::string label = "b=" + std::to_string(c.bubbles);
    const auto effect = cast(epic(4), c.bubbles);
    eng::GameObject* effectObject = effect.get();
    ASSERT_NE(effectObject, nullptr);
    auto* spirit = effectObject->getComponentInChildren<hero::T5_Incarnation>();
    ASSERT_NE(spirit, nullptr) << label;
    EXPECT_EQ(spirit->bubbleCount, c.given) << label;
    EXPECT_EQ(spirit->attackCountPerSpawnSpear, c.perSpear) << label;
    EXPECT_FLOAT_EQ(spirit->damageFactor, 3);
    EXPECT_FLOAT_EQ(spirit->range, 1) << label << ": the template's reach";
    // The hero points to the spirit and carries its damage buff while it stands. Both have to be
    // cleared when it goes, or the next round would start with the old ones.
    EXPECT_EQ(hero().incarnation.get(), spirit);
    EXPECT_GT(hero().buffDamage, 0) << label;
    const double gone = runUntilGone(effect, 20);
    // The parts add up to 16.01 s, of which 15 are the buff.
    EXPECT_NEAR(gone, 0.166 + 0.844 + 15, 0.1) << label << ": the buff's time";
    EXPECT_EQ(hero().buffDamage, 0) << label;
    EXPECT_EQ(hero().incarnation.get(), nullptr) << label;
    eng::GameObject& blind = live(tower().obj_BlindWhite);
    EXPECT_TRUE(blind.activeSelf()) << label << ": the white flash";
    const auto* overlay = blind.getComponent<eng::FullScreenOverlay>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_GT(overlay->color().a, 0.9f) << label << ": white at first";
    engine.stepSeconds(0.4);
    EXPECT_NEAR(overlay->color().a, 0.15f, 1e-4f) << label << ": then a faint tint";
    // Switched off by the test, so that the next round finds it active only if its own spirit
    // flashed.
    blind.setActive(false);
  }
}

// --- The god skill -------------------------------------------------------------------------------

TEST_F(EpicSkillTest, GodStrikesFallByBubblesForEightSeconds) {
  stubRow();
  struct Case {
    int bubbles;
    WEAPON_TYPE type;
    double delay;
    float m, w;
  };
  // Up to three bubbles the strikes come faster and stronger, and from four on they return to the
  // values of one. The last number is a factor of the weapon type: three bubbles with a spear give
  // 4.5 * 1.25 = 5.625 times the skill damage, four with a claw 3 * 2.3 = 6.9.
  const Case cases[] = {
      {1, WEAPON_TYPE::SWORD, 1, 3, 1},          {2, WEAPON_TYPE::SWORD, 0.7, 4, 1},
      {3, WEAPON_TYPE::SPEAR, 0.4, 4.5f, 1.25f}, {4, WEAPON_TYPE::CLAW, 1, 3, 2.3f},
      {5, WEAPON_TYPE::SWORD, 1, 3, 1},
  };
  for (const Case& c : cases) {
    const std::string label = "b=" + std::to_string(c.bubbles);
    hero().weapon.weapon_type = c.type;
    const float damage = c.m * c.w * skillDamage();
    const auto god = cast(this->god(), c.bubbles);
    const double gone = runUntilGone(god, 10);
    EXPECT_NEAR(gone, 8, 2 * kFrame) << label;
    ASSERT_FALSE(hits.empty()) << label;
    for (const HitRow& h : hits)
      EXPECT_NEAR(h.damage, damage, damage * 1e-5f) << label;
    const std::vector<double> at = hitMoments();
    // Every strike found a stub: the strikes whose second ran out before the end.
    EXPECT_EQ(at.size(), shakes.size()) << label;
    // A strike is released after the delay and lands one second later. With one bubble the first
    // hits come at about 2, 3.02 and 4.03 s.
    EXPECT_NEAR(at.front(), c.delay + 1, 3 * kFrame) << label;
    for (std::size_t i = 1; i < at.size(); ++i)
      EXPECT_NEAR(at[i] - at[i - 1], c.delay + kFrame, 1.5 * kFrame) << label;
    EXPECT_LT(at.back(), 8) << label;
    engine.stepSeconds(1.2);
    EXPECT_EQ(hitMoments().size(), at.size()) << label << ": nothing after its end";
  }
}

TEST_F(EpicSkillTest, TheEndOfBattleStopsTheGodSkillAndItsFallingStrikes) {
  stubRow();
  // Kept as the baseline: the skill must add exactly one subscription and take exactly that one
  // away, even when it is ended twice.
  const std::size_t subscribers = gm().event_EndBattle.size();
  const auto god = cast(this->god(), 1);
  EXPECT_EQ(gm().event_EndBattle.size(), subscribers + 1);
  engine.stepSeconds(2.5);  // strikes at 1 and 2 s; the first has landed
  const std::size_t landed = hitMoments().size();
  ASSERT_EQ(landed, 1u);
  // Both reasons in one frame: the battle ends and the hero is gone.
  auto* skill = god.get() ? god.get()->getComponent<hero::GodSkill>() : nullptr;
  ASSERT_NE(skill, nullptr);
  gm().event_EndBattle.raise();
  skill->DestroyNow();
  engine.step();
  EXPECT_FALSE(god.alive());
  EXPECT_EQ(gm().event_EndBattle.size(), subscribers) << "unsubscribed once";
  // Past the 3 s mark, where the strike released at 2 s would have landed.
  engine.stepSeconds(2);
  EXPECT_EQ(hitMoments().size(), landed) << "the strike of 2 s deals nothing";
}

TEST_F(EpicSkillTest, TheHerosDeathEndsTheGodSkill) {
  stubRow();
  const auto god = cast(this->god(), 2);
  engine.stepSeconds(1.0);
  // Far more than the hero's health, so the hit kills at any equipment. Nothing may still protect
  // him at this moment, which the next check confirms.
  hero().HitDamage(HIT::NORMAL, 1e12f);
  ASSERT_LE(hero().currentHP(), 0);
  const double died = sinceCast();
  const double gone = runUntilGone(god, 2);
  // Both times count from the cast. The skill has to go within a few frames of the death at about
  // 1 s instead of lasting its 8 s.
  EXPECT_NEAR(gone, died, 2.5 * kFrame);
}

}  // namespace

namespace {

// --- Templates that lack a part
// --------------------------------------------------------------------

TEST_F(EpicSkillTest, AnEffectTemplateLackingAPartFailsAtLoadAndItsSkillCastsNothing) {
  struct Case {
    const char* name;
    std::function<void(eng::GameObject&)> build;
    const char* field;
  };
  // Each template lacks a part its component requires, and the last column is the field the
  // warning has to name.
  const Case cases[] = {
      {"BeamWithoutBeam",
       [](eng::GameObject& o) {
         auto& b = o.addComponent<hero::EpicSkill2>();
         // The other two parts are filled in, so the warning can only be about the missing beam.
         b.pref_Start = b.pref_End = "Skill_BeamFlare";
       },
       "pref_Beam"},
      {"GodWithoutStrikes", [](eng::GameObject& o) { o.addComponent<hero::GodSkill>(); },
       "arrPref"},
      {"SpiritWithoutBody", [](eng::GameObject& o) { o.addComponent<hero::T5_Incarnation>(); },
       "animator"},
  };
  for (const Case& c : cases) {
    // Copied, and captured by value below, because the registered template stays in the world
    // after this round's variables are gone.
    const std::function<void(eng::GameObject&)> build = c.build;
    const std::string name = c.name;
    world().templates().add(name,
                            [name, build](eng::World& w, eng::GameObject* p) -> eng::GameObject& {
                              eng::GameObject& o = w.createObject(name, p);
                              build(o);
                              return o;
                            });
    std::vector<std::string> warnings;
    // The sink writes into a vector local to this round, so it has to be removed before the round
    // ends.
    const int sink = eng::log::addSink([&](const eng::LogLine& line) {
      if (line.level == eng::LogLevel::Warning) warnings.push_back(line.text);
    });
    // A minimal skill file: its only epic entry uses the faulty template, so the warning must
    // point to epic[0].
    const std::string doc = R"({"sword":[],"spear":[],"claw":[],"epic":[{"class":"EffectSkillData",
        "name":"EPIC_SKILL_2","prefSkillEffect":")" +
                            name + R"("}],
        "god":{"class":"EffectSkillData","name":"GOD_SKILL"}})";
    EXPECT_FALSE(hero::LoadSkillFile(world(), inventory(), "skills/weapon", eng::Json::parse(doc)))
        << name;
    eng::log::removeSink(sink);
    ASSERT_FALSE(warnings.empty()) << name;
    EXPECT_NE(warnings[0].find("epic[0].prefSkillEffect"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(name), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(c.field), std::string::npos) << warnings[0];
    // The slot is kept but left empty, so the entries after a faulty one would not move up to its
    // index.
    EXPECT_EQ(inventory().arrEpicSkillData.at(0), nullptr) << name;
    // The check builds a trial object from the template. A step passes before the search, so that
    // its removal has taken effect.
    engine.step();
    EXPECT_EQ(world().find(name), nullptr) << "the check leaves nothing behind";
  }
  // The shipped templates have every part.
  EXPECT_TRUE(hero::InstallSkillAssets(world(), inventory()));
  // The left-out skill casts nothing; the game goes on.
  inventory().arrEpicSkillData.at(1).reset();
  hero::PlayerController& h = hero();
  h.weapon.grade = core::ITEM_GRADE::EPIC;
  h.weapon.itemLevel = 7;
  h.arrBubbleCount[2] = 1;
  h.Click_AttackSkill();
  engine.stepSeconds(2);
  // Being alive after two seconds is all that is asked: pressing the skill button with an empty
  // slot must not stop the game.
  EXPECT_TRUE(h.IsLive());
}

}  // namespace
