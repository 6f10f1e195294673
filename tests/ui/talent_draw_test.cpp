// The talent panel's rules: the shown percentage, the page strip's place, the draw and the
// roulette's and feint's candidates.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "ui/talent/TalentDraw.h"
#include "ui/talent/TalentSwipe.h"

namespace {

using ui::TalentStates;

TEST(TalentPercent, RoundsAwayFloatNoiseBeforeTheCeiling) {
  const std::pair<float, int> cases[] = {{0.15f, 15}, {0.1f, 10},  {0.151f, 16}, {0.0f, 0},
                                         {0.07f, 7},  {1.0f, 100}, {0.333f, 34}};
  for (const auto& [value, shown] : cases)
    EXPECT_EQ(ui::TalentPercent(value), shown) << value;
}

TEST(TalentPage, TheStripFollowsTheScreenWidth) {
  struct Case {
    int width;
    float left, right;
  };
  const Case cases[] = {{2048, 200, -1042},
                        {1080, 0, -1242},
                        {720, 0, -1242},
                        {1645, 100, -1142},
                        {2500, 200, -1042}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(ui::TalentPageX(c.width, false), c.left) << c.width;
    EXPECT_FLOAT_EQ(ui::TalentPageX(c.width, true), c.right) << c.width;
  }
}

TalentStates fresh() {
  TalentStates t{};
  for (auto& s : t) {
    s.maxLevel = 5;
    s.weight = 10;
  }
  return t;
}

TEST(TalentDraw, TheFirstDrawEverIsOneOfTheThreeRareAttackTalents) {
  std::set<int> seen;
  for (std::uint64_t seed = 0; seed < 1000; ++seed) {
    eng::Random random(seed);
    const auto n = ui::DrawTalent(fresh(), 180, random.value(), random);
    ASSERT_TRUE(n);
    EXPECT_GE(*n, 6);
    EXPECT_LE(*n, 8);
    seen.insert(*n);
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST(TalentDraw, TheWalkFollowsItsOrderAndCanEndWithoutAPick) {
  TalentStates t = fresh();
  t[3].level = 1;
  eng::Random random(1);
  // Each talent holds 10 of 180 balls: the walk order decides who owns which share.
  EXPECT_EQ(ui::DrawTalent(t, 180, 0.0f, random), 0);
  EXPECT_EQ(ui::DrawTalent(t, 180, 10.5f / 180, random), 1);
  EXPECT_EQ(ui::DrawTalent(t, 180, 30.5f / 180, random), 9);
  // Talent 0 at its maximum: its share is no one's, and the walk ends empty at the top.
  t[0].level = t[0].maxLevel;
  EXPECT_EQ(ui::DrawTalent(t, 180, 0.0f, random), 1);
  EXPECT_FALSE(ui::DrawTalent(t, 180, 175.0f / 180, random));
}

TEST(TalentRoulette, CandidatesAreThePagesOpenTalents) {
  TalentStates t = fresh();
  for (int i = 9; i < 18; ++i)
    t[static_cast<std::size_t>(i)].level = 5;  // right page full
  t[12].level = 2;
  t[15].level = 5;  // n itself may be full and still shows
  eng::Random random(3);
  for (int step = 0; step < 200; ++step) {
    const int pick = ui::RoulettePick(t, 15, 12, random);
    EXPECT_EQ(pick, 15) << "only n is left besides the previous pick";
  }
  // With two open talents, the feint is skipped when the last pick was the other one.
  TalentStates two = t;
  two[15].level = 2;
  EXPECT_FALSE(ui::FeintPick(two, 15, 12, random));
  EXPECT_EQ(ui::FeintPick(two, 15, 9, random), 12);
  // On an open page every pick differs from the previous one.
  TalentStates open = fresh();
  for (int step = 0; step < 200; ++step) {
    const int pick = ui::RoulettePick(open, 4, 3, random);
    EXPECT_NE(pick, 3);
    EXPECT_LT(pick, 9);
  }
}

}  // namespace

// --- The panel in scene "Main" ------------------------------------------------------------------

#include "core/GameManager.h"
#include "core/helpers/QuestFixture.h"
#include "core/talents/TalentData.h"
#include "core/talents/TalentManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/MainSceneUI.h"
#include "ui/talent/UI_Talent.h"

namespace {

class TalentPanel : public testutil::QuestFixture {
 protected:
  void SetUp() override {
    QuestFixture::SetUp();
    extra = [](eng::World& w) {
      w.createObject("TalentManager").addComponent<core::TalentManager>(core::LoadTalentList());
      ui::RegisterUiTemplates(w);
      ui::BuildMainSceneUI(w);
    };
    start();
    engine.step();
  }
  ui::UI_Talent& panel() {
    ui::UI_Talent* p = engine.world().findComponent<ui::UI_Talent>(true);
    if (!p) {
      ADD_FAILURE() << "no talent panel";
      std::abort();
    }
    return *p;
  }
  bool shown(const char* name) { return panel().layout().object(name)->activeSelf(); }
  core::TalentManager& talents() { return testutil::live(core::TalentManager::instance()); }
  core::GameManager& game() { return testutil::live(core::GameManager::instance()); }
  // Runs a draw to its popup.
  void drawOnce() {
    panel().Click_Gotcha();
    engine.stepSeconds(12);
  }
};

TEST_F(TalentPanel, WithoutTalentsThePlaceholderShowsAndNoKeyNoDraw) {
  panel().Initialize();
  EXPECT_FALSE(shown("obj_Info"));
  EXPECT_TRUE(shown("obj_NoTalent"));
  EXPECT_FALSE(panel().layout().button("button_Get")->interactable());
  panel().Click_Gotcha();  // no key: nothing runs
  engine.stepSeconds(1);
  EXPECT_EQ(talents().GetTotalLevel(), 0);
}

TEST_F(TalentPanel, ADrawSpendsTheKeyRaisesTheLevelAndNamesTheTalent) {
  game().setKey(2);
  panel().Initialize();
  EXPECT_EQ(panel().layout().label("text_Get")->text(), "2");
  panel().Click_Gotcha();
  // The key and the level are spent at the start, before the show.
  EXPECT_EQ(game().key(), 1);
  EXPECT_EQ(talents().GetTotalLevel(), 1);
  EXPECT_TRUE(shown("obj_BlockInput"));
  panel().Click_Gotcha();  // a second press during the show draws nothing
  EXPECT_EQ(game().key(), 1);
  engine.stepSeconds(12);
  EXPECT_FALSE(shown("obj_BlockInput"));
  EXPECT_TRUE(shown("obj_Popup"));
  ASSERT_GE(panel().getNum, 6);
  ASSERT_LE(panel().getNum, 8);
  EXPECT_EQ(talents().GetLevel(static_cast<core::TALENT>(panel().getNum)), 1);
  EXPECT_TRUE(shown("obj_Info"));
  EXPECT_EQ(panel().layout().label("text_InfoLevel")->text(), "Lv.1");
  EXPECT_EQ(panel().layout().label("text_TalentName")->text(), talents().GetName(panel().getNum));
}

TEST_F(TalentPanel, TheRightPageIsReachedAndLeft) {
  panel().Initialize();
  EXPECT_FLOAT_EQ(panel().stripX(), ui::TalentPageX(engine.world().device().screenWidth, false));
  panel().Click_RightButton();
  engine.stepSeconds(1.1);
  EXPECT_NEAR(panel().stripX(), ui::TalentPageX(engine.world().device().screenWidth, true), 1.0f);
  panel().Click_LeftButton();
  engine.stepSeconds(1.1);
  EXPECT_NEAR(panel().stripX(), ui::TalentPageX(engine.world().device().screenWidth, false), 1.0f);
}

// A held finger turns the page once it is more than 200 pixels from where it was recorded: a
// move to the left shows the right page, any other the left; the point then moves along.
TEST(TalentSwipe, AFarEnoughMoveTurnsThePage) {
  struct Frame {
    bool down, up;
    eng::Vec2 at;
    std::optional<bool> page;  // true: the right page
  };
  struct Case {
    const char* name;
    std::vector<Frame> frames;
  } cases[] = {
      {"left turns right", {{true, false, {500, 300}, {}}, {false, false, {299, 300}, true}}},
      {"right turns left", {{true, false, {200, 300}, {}}, {false, false, {401, 300}, false}}},
      {"up turns left", {{true, false, {300, 100}, {}}, {false, false, {300, 301}, false}}},
      {"200 is not enough", {{true, false, {500, 300}, {}}, {false, false, {300, 300}, {}}}},
      {"the point follows: a second stretch turns again",
       {{true, false, {700, 300}, {}},
        {false, false, {450, 300}, true},
        {false, false, {300, 300}, {}},
        {false, false, {240, 300}, true}}},
      {"a release ends it",
       {{true, false, {500, 300}, {}},
        {false, true, {100, 300}, {}},
        {false, false, {0, 300}, {}}}},
      {"no press, no swipe", {{false, false, {500, 300}, {}}, {false, false, {0, 300}, {}}}},
  };
  for (const Case& c : cases) {
    ui::TalentSwipe swipe;
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      const Frame& f = c.frames[i];
      EXPECT_EQ(swipe.Update(f.down, f.up, f.at), f.page) << c.name << ", frame " << i;
    }
  }
  ui::TalentSwipe ended;
  ended.Update(true, false, {500, 300});
  ended.End();  // a draw starts
  EXPECT_EQ(ended.Update(false, false, {0, 300}), std::nullopt);
}

}  // namespace
