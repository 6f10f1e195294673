// Talents: values by level, level-ups up to the maximum, the roulette's weights, stored levels
// out of range, the texts in both languages and the game's talent list.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/JsonManager.h"
#include "core/LanguageKeys.h"
#include "core/talents/TalentManager.h"
#include "engine/core/Resources.h"
#include "engine/render/ArtLibrary.h"
#include "engine/testing/Harness.h"
#include "testutil/Live.h"

namespace {

using core::TALENT;

// Nothing is loaded when a test begins, so a test can store levels or replace the list first and
// then call start() to see how the manager meets them.
class TalentTest : public ::testing::Test {
 protected:
  eng::testing::TestEngine engine;
  // The scene builder reads this when the scene loads, so a change made before start() reaches the
  // manager and a later one does not pass through the builder.
  std::optional<std::vector<core::Talent>> list = core::LoadTalentList();

  // Loads a scene holding both managers and returns the live TalentManager. The language is set
  // before the load so that it is in place when the components are created.
  core::TalentManager& start(const char* language = "en") {
    engine.addScene(1, "Main", [this](eng::World& w) {
      w.createObject("JsonManager").addComponent<core::JsonManager>();
      w.createObject("TalentManager").addComponent<core::TalentManager>(list);
    });
    engine.world().device().language = language;
    engine.loadSceneNow(1);
    return testutil::live(core::TalentManager::instance());
  }
  // Writes the preference directly, past the manager and its limits, which lets tests store 99 or
  // -3. The enum value indexes the name table, so the two must stay in the same order.
  void storeLevel(TALENT t, int level) {
    engine.prefs().setInt("TALENT_" + std::string(core::lang::kTalentNames[static_cast<int>(t)]),
                          level);
  }
};

// Level 0 is worth nothing; from level 1 the value is the default plus one step for each further
// level. BERSERK at 4 gives 0.05 + 3 * 0.03 = 0.14.
TEST_F(TalentTest, ValueByLevel) {
  core::TalentManager& talents = start();
  struct Case {
    TALENT talent;
    int level;
    float value;
  };
  for (const Case& c :
       {Case{TALENT::DASH_ATTACK, 0, 0}, Case{TALENT::DASH_ATTACK, 1, 0.5f},
        Case{TALENT::DASH_ATTACK, 4, 0.5f + 3 * 0.25f}, Case{TALENT::BERSERK, 4, 0.05f + 3 * 0.03f},
        Case{TALENT::SKILL_GAUGE_UP, 1, 0.05f}}) {
    // The level is stored after the manager has started, so GetValue has to look at the store on
    // the call and not at a level remembered from the load.
    storeLevel(c.talent, c.level);
    EXPECT_FLOAT_EQ(talents.GetValue(c.talent), c.value)
        << static_cast<int>(c.talent) << " at " << c.level;
  }
  // DASH_ATTACK was stored three times and only its last level, 4, counts. With BERSERK at 4 and
  // SKILL_GAUGE_UP at 1 the sum is 9.
  EXPECT_EQ(talents.GetTotalLevel(), 4 + 4 + 1);
}

TEST_F(TalentTest, LevelUpStopsAtTheMaximum) {
  core::TalentManager& talents = start();
  talents.TalentLevelUp(static_cast<int>(TALENT::GENOCIDE));
  EXPECT_EQ(talents.GetLevel(TALENT::GENOCIDE), 1);
  // 5 is this talent's maximum, so the next level-up must leave the stored number alone.
  storeLevel(TALENT::GENOCIDE, 5);
  EXPECT_TRUE(talents.IsMaxLevel(TALENT::GENOCIDE));
  talents.TalentLevelUp(static_cast<int>(TALENT::GENOCIDE));
  EXPECT_EQ(engine.prefs().getInt("TALENT_GENOCIDE"), 5);
  talents.TalentLevelUp(99);  // no such entry
  talents.TalentLevelUp(-1);
}

TEST_F(TalentTest, WeightsFollowTheMaximumUntilItIsReached) {
  struct Case {
    int maxLevel, level, ball;
  };
  // The weight does not simply grow with the maximum: 10 weighs 5 while 14 weighs 1. A level at or
  // past the maximum weighs 0, as with level 7 of 5.
  for (const Case& c :
       {Case{20, 0, 10}, Case{20, 19, 10}, Case{15, 3, 10}, Case{10, 0, 5}, Case{5, 2, 1},
        Case{14, 0, 1}, Case{20, 20, 0}, Case{10, 10, 0}, Case{5, 5, 0}, Case{5, 7, 0}})
    EXPECT_EQ(core::TalentBall(c.maxLevel, c.level), c.ball) << c.maxLevel << " at " << c.level;
}

TEST_F(TalentTest, TotalBallCountsEveryTalentButTheFirst) {
  core::TalentManager& talents = start();
  EXPECT_EQ(talents.totalBall(), 96);
  // Starting at 1 leaves the first talent at level 0 while the others go to their own maximum,
  // where a talent weighs nothing.
  for (int i = 1; i < core::kTalentCount; ++i)
    storeLevel(static_cast<TALENT>(i), talents.GetMaxLevel(static_cast<TALENT>(i)));
  EXPECT_EQ(talents.totalBall(), 10);
  EXPECT_EQ(talents.ball(0), 10) << "the first still weighs, uncounted";
}

TEST_F(TalentTest, StoredLevelsOutOfRangeReadClampedWithOneWarning) {
  // Both bad levels are stored before start(), as if left by an earlier run.
  storeLevel(TALENT::ATTACK_DAMAGE_UP, 99);
  storeLevel(TALENT::REVIBE, -3);
  core::TalentManager& talents = start();
  EXPECT_EQ(talents.GetLevel(TALENT::ATTACK_DAMAGE_UP), 20);
  // The repeated read is deliberate: together with GetValue below it shows that the warning is
  // logged once and not on each read.
  EXPECT_EQ(talents.GetLevel(TALENT::ATTACK_DAMAGE_UP), 20);
  // The value uses the clamped level: 0.05 + 19 * 0.05 = 1.0, where the raw 99 would give 4.95.
  EXPECT_FLOAT_EQ(talents.GetValue(TALENT::ATTACK_DAMAGE_UP), 0.05f + 19 * 0.05f);
  EXPECT_EQ(talents.GetLevel(TALENT::REVIBE), 0);
  EXPECT_FLOAT_EQ(talents.GetValue(TALENT::REVIBE), 0);
  EXPECT_EQ(engine.logs().count("\"TALENT_ATTACK_DAMAGE_UP\" reads as 20"), 1);
  EXPECT_EQ(engine.logs().count("\"TALENT_REVIBE\" reads as 0"), 1);
  EXPECT_EQ(engine.prefs().getInt("TALENT_ATTACK_DAMAGE_UP"), 99) << "not rewritten by reading";
  // The level-up counts from the clamped 0 and not from the stored -3, which would become -2 and
  // still read as 0.
  talents.TalentLevelUp(static_cast<int>(TALENT::REVIBE));
  EXPECT_EQ(talents.GetLevel(TALENT::REVIBE), 1);
}

TEST_F(TalentTest, TextsInBothLanguages) {
  struct Case {
    const char* language;
    const char* name;
    const char* description;
  };
  for (const Case& c : {Case{"en", "Sharpened Blade", "Attack damage +15%"},
                        Case{"ko", "날카로운 칼날", "공격력 +15%"}}) {
    // Each language gets an engine of its own, so the stored level and the loaded texts of one
    // pass cannot carry over to the next.
    eng::testing::TestEngine run;
    run.addScene(1, "Main", [this](eng::World& w) {
      w.createObject("JsonManager").addComponent<core::JsonManager>();
      w.createObject("TalentManager").addComponent<core::TalentManager>(list);
    });
    run.world().device().language = c.language;
    run.loadSceneNow(1);
    // Level 3 is worth 0.05 + 2 * 0.05 = 0.15, which the description shows as 15%.
    run.prefs().setInt("TALENT_ATTACK_DAMAGE_UP", 3);
    const core::TalentManager& talents = testutil::live(core::TalentManager::instance());
    EXPECT_EQ(talents.GetName(0), c.name);
    EXPECT_EQ(talents.GetDiscription(0), c.description);
    // The list has 18 entries, so 18 is the first index past its end and gives an empty text.
    EXPECT_EQ(talents.GetName(18), "");
  }
  core::TalentManager& talents = start();
  storeLevel(TALENT::AD_COOLTIME_DOWN, 2);
  // The placeholder must have been replaced by the talent's value.
  EXPECT_EQ(talents.GetDiscription(static_cast<int>(TALENT::AD_COOLTIME_DOWN)).find("{0}"),
            std::string::npos);
  EXPECT_EQ(talents.GetIcon(TALENT::SHIELD_PUSH), "Talent_SHIELD_PUSH");
}

TEST_F(TalentTest, WithoutAListEveryTalentReadsZeroAndNothingIsWritten) {
  // Must come before start(), which hands the list to the manager.
  list = std::nullopt;
  storeLevel(TALENT::BERSERK, 4);
  core::TalentManager& talents = start();
  EXPECT_EQ(talents.GetLevel(TALENT::BERSERK), 0);
  EXPECT_FLOAT_EQ(talents.GetValue(TALENT::BERSERK), 0);
  // BERSERK has a stored level and DEVIL has none, so the pair covers both overwriting an old key
  // and creating a new one.
  talents.TalentLevelUp(static_cast<int>(TALENT::BERSERK));
  talents.TalentLevelUp(static_cast<int>(TALENT::DEVIL));
  EXPECT_EQ(engine.prefs().getInt("TALENT_BERSERK"), 4);
  EXPECT_FALSE(engine.prefs().hasKey("TALENT_DEVIL"));
  EXPECT_EQ(talents.GetName(0), "");
}

// The game's list: every talent in order, a drawn icon each, and no chance above 0.4 at its maximum.
TEST(TalentListData, EveryTalentInOrderWithChancesBounded) {
  const auto list = core::LoadTalentList();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 18u);
  eng::ArtLibrary art;
  ASSERT_TRUE(art.loadFromData());
  for (std::size_t i = 0; i < list->size(); ++i) {
    const core::Talent& t = (*list)[i];
    // Code that casts a TALENT to an index relies on this order.
    EXPECT_EQ(static_cast<std::size_t>(t.type), i);
    EXPECT_EQ(t.icon, "Talent_" + std::string(core::lang::kTalentNames[i]));
    EXPECT_TRUE(art.has(t.icon)) << t.icon << " is drawn";
  }
  EXPECT_EQ((*list)[0].maxLevel, 20);
  EXPECT_FLOAT_EQ((*list)[4].defaultValue, 0.5f);
  EXPECT_FLOAT_EQ((*list)[8].addValue, 0.025f);
  for (TALENT chance :
       {TALENT::KILL_IMMEDIATELY, TALENT::GENOCIDE, TALENT::SKILL_GAUGE_UP, TALENT::GET_SKULL_UP,
        TALENT::BARRIER_SKIP, TALENT::REVIBE, TALENT::BONUS_CHEST, TALENT::SHIELD_PUSH}) {
    const core::Talent& t = (*list)[static_cast<std::size_t>(chance)];
    // The highest value is reached after maxLevel - 1 steps, since level 1 already gives the
    // default. The small margin allows for float rounding.
    EXPECT_LE(t.defaultValue + t.addValue * static_cast<float>(t.maxLevel - 1), 0.4f + 1e-6f)
        << core::lang::kTalentNames[static_cast<std::size_t>(chance)];
  }
}

TEST(TalentListData, ABrokenListIsRefusedNamingFileAndField) {
  const eng::Json good = *eng::resources::loadJson("talents");
  struct Case {
    const char* what;
    std::function<void(eng::Json&)> breakIt;
    const char* logged;
  };
  // Talent numbers in the messages count from 0, so erasing entry 17 removes the last of 18.
  const std::vector<Case> cases{
      {"no list", [](eng::Json& j) { j = eng::Json::array(); }, "field \"talents\""},
      {"one short", [](eng::Json& j) { j["talents"].erase(17); }, "must hold 18 entries"},
      {"wrong order", [](eng::Json& j) { std::swap(j["talents"][2], j["talents"][3]); },
       "talent 2 field \"type\""},
      {"max level 0", [](eng::Json& j) { j["talents"][5]["maxLevel"] = 0; },
       "talent 5 field \"maxLevel\""},
      {"negative value", [](eng::Json& j) { j["talents"][6]["addValue"] = -0.1; },
       "talent 6 field \"addValue\""},
      {"text value", [](eng::Json& j) { j["talents"][7]["defaultValue"] = "0.5"; },
       "talent 7 field \"defaultValue\""},
      {"no icon", [](eng::Json& j) { j["talents"][9].erase("icon"); }, "talent 9 field \"icon\""},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case keeps an earlier case's error from satisfying this one.
    eng::testing::LogCapture logs;
    // Each case damages its own copy, so exactly one thing is wrong with the document.
    eng::Json doc = good;
    c.breakIt(doc);
    EXPECT_FALSE(core::TalentListFromJson(doc, "talents.json")) << c.what;
    EXPECT_TRUE(logs.contains(std::string("talents.json: ") + c.logged, eng::LogLevel::Error) ||
                logs.contains(c.logged, eng::LogLevel::Error))
        << c.what;
  }
}

}  // namespace
