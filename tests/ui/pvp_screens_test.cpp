// The PvP screens as a player sees them: the lobby panel's emblem, strip, reward icons and
// trophy popup, the result panel's reveal, and the trophy slots of the inventory.

#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "core/JsonManager.h"
#include "core/PrefKeys.h"
#include "core/inventory/InventoryManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "helpers/LayoutChecks.h"
#include "helpers/UIFixture.h"
#include "testutil/Live.h"
#include "ui/inventory/UI_Inventory.h"
#include "ui/pvp/UI_PvP.h"
#include "ui/pvp/UI_PvP_Result.h"
#include "ui/pvp/UI_PvP_Slot.h"

namespace {

using testutil::live;

// Opens the PvP panel, result panel and inventory tab in a running game and checks what the built
// objects show: positions, sprites, texts and which buttons respond. The constructor sets the
// language and adds the text and inventory managers through hooks, which must be in place before
// SetUp calls start(). Tests write the rating or claims to the preference keys first, then open a
// screen and step the engine past its animation. Objects are found by name, with list members
// named like "arrIcons[11]".
class PvPScreens : public testutil::UIFixture {
 protected:
  PvPScreens() {
    engine.world().device().language = "en";
    configure = [](core::GameManager& g) {
      g.world().createObject("JsonManager").addComponent<core::JsonManager>();
    };
    // Keeps the earlier hook so that it still runs; replacing it outright would lose what it adds
    // to the world.
    const auto base = addDisplay;
    addDisplay = [base](eng::World& w) {
      base(w);
      w.createObject("InventoryManager").addComponent<core::InventoryManager>();
    };
  }
  void SetUp() override {
    testutil::UIFixture::SetUp();
    start();
  }
  ui::UI_PvP& panel() { return live(engine.world().findComponent<ui::UI_PvP>(true)); }
  ui::UI_PvP_Result& result() {
    return live(engine.world().findComponent<ui::UI_PvP_Result>(true));
  }
  // The lobby's PvP panel opened at a rating, after its slide.
  void openPanel(int rating) {
    // The rating is written before the panel opens, because the panel's picture is built from it.
    keys().set(core::keys::PvPScore, rating);
    ui().SetMainAnimator_PvP(true);
    engine.stepSeconds(0.6);
    // A failed ASSERT leaves just this helper, not the test that called it.
    ASSERT_TRUE(shown("panel_PvP"));
  }
  // Gives rectangles in one shared space, so objects under different parents, such as the marker
  // and an icon, can be compared.
  eng::ui::Rect rectOf(std::string_view name) { return eng::ui::rectOf(object(name)).canvasRect(); }
  float centreX(std::string_view name) {
    const eng::ui::Rect r = rectOf(name);
    return r.x + r.width / 2;
  }
  std::string icon(std::string_view part, int i) {
    return std::string(part) + "[" + std::to_string(i) + "]";
  }
};

TEST_F(PvPScreens, TheMarkerStandsOnTheRatingAndTheStripStopsAtItsEnd) {
  // At rating r the marker sits on the strip where icon r / 100 - 1 sits, and the marker
  // itself stays in the middle of the track's window.
  for (const int rating : {100, 600, 1500, 2400}) {
    openPanel(rating);
    // Rating 600 belongs to icon index 5, since index i stands for 100 * (i + 1). A tolerance of 1
    // allows for rounding in the layout.
    EXPECT_NEAR(centreX("ts_Arrow"), centreX(icon("arrIcons", rating / 100 - 1)), 1) << rating;
    EXPECT_NEAR(centreX("ts_Arrow"), centreX("obj_PvP_Track"), 1) << rating;
    // The gauge is full at 2400, so 600 fills a quarter of it.
    EXPECT_NEAR(image("image_Guage").fillAmount(), rating / 2400.0f, 1e-4f) << rating;
    // Closing and stepping once makes the next openPanel a real reopening at the new rating.
    ui().SetMainAnimator_PvP(false);
    engine.step();
  }
  openPanel(2400);
  const float atEnd = rectOf("ts_Guage").x;
  ui().SetMainAnimator_PvP(false);
  engine.step();
  // 3000 / 2400 would be 1.25; the fill is held at 1 and the strip keeps the place it had at 2400.
  openPanel(3000);
  EXPECT_FLOAT_EQ(rectOf("ts_Guage").x, atEnd) << "the strip stops moving at maxScore";
  EXPECT_FLOAT_EQ(image("image_Guage").fillAmount(), 1);
}

TEST_F(PvPScreens, OnlyTheIconsInsideTheTrackAreShownAndTheyAreSoundToTap) {
  // A rating between the icons for 1200 and 1300, so neither sits exactly on the marker.
  openPanel(1250);
  const eng::ui::Rect window = rectOf("obj_PvP_Track");
  int inside = 0;
  for (int i = 0; i < 30; ++i) {
    eng::GameObject& o = object(icon("arrIcons", i));
    const eng::ui::Rect r = eng::ui::rectOf(o).canvasRect();
    // An icon must fit in the window with its whole width. One cut by either edge counts as
    // outside and must be inactive.
    const bool within = r.x >= window.x && r.max().x <= window.max().x;
    EXPECT_EQ(o.activeSelf(), within) << i;
    inside += within ? 1 : 0;
  }
  EXPECT_GE(inside, 3) << "a few rewards around the rating are in view";
  testutil::ExpectTapTargetsSound(object("panel_PvP"));
}

TEST_F(PvPScreens, TheIconsShowTheirRewardClaimAndCount) {
  // The claim key takes the reward's rating, not its index: 1100 is index 10. It is set before the
  // panel opens, which is when the icons are drawn.
  keys().set(core::keys::PvP_Reward(1100), true);
  openPanel(1250);
  // 1100 (index 10) claimed; 1200 (11) a trophy within reach; 1300 (12) beyond the rating.
  EXPECT_TRUE(shown(icon("arrIcons_Check", 10)));
  // Frame 0 belongs to a claimed reward and frame 1, below, to one that can be claimed.
  EXPECT_EQ(image(icon("arrIcons", 10)).sprite().name, panel().arrSprite_Frame[0]);
  // 1100 is within the rating of 1250, so it is the earlier claim that locks this button.
  EXPECT_FALSE(button(icon("arrIcons", 10)).isInteractable());
  // Trophies count from zero: 1200 is the second one, 1200 / 600 - 1 = 1.
  EXPECT_EQ(image(icon("arrIcons_Image", 11)).sprite().name, "trophy_1");
  // A trophy picture is enlarged and carries no count, unlike the other rewards.
  EXPECT_FLOAT_EQ(object(icon("arrIcons_Image", 11)).transform().localScale().x, 1.8f);
  EXPECT_EQ(label(icon("arrIcons_Count", 11)).text(), "");
  EXPECT_TRUE(button(icon("arrIcons", 11)).isInteractable());
  EXPECT_EQ(image(icon("arrIcons", 11)).sprite().name, panel().arrSprite_Frame[1]);
  EXPECT_FALSE(button(icon("arrIcons", 12)).isInteractable());
  EXPECT_EQ(label(icon("arrIcons_Score", 12)).text(), "1300");
  EXPECT_EQ(label(icon("arrIcons_Count", 12)).text(),
            ui::UI_PvP_Reward_Icon::CountText(panel().arrRewards[12].count));
}

TEST_F(PvPScreens, ClaimingATrophyShowsItsPopupUntilClosed) {
  openPanel(1250);
  EXPECT_FALSE(shown("obj_Reward_Popup"));
  // Goes through the button's own click event, so the wiring from icon to claim is covered too.
  button(icon("arrIcons", 11)).onClick().invoke();
  ASSERT_TRUE(shown("obj_Reward_Popup"));
  EXPECT_EQ(image("image_Reward_Popup_Icon").sprite().name, "trophy_1");
  EXPECT_FALSE(label("text_Reward_Popup_Name").text().empty());
  // Text equal to the key would mean that the name was not looked up in the language table.
  EXPECT_NE(label("text_Reward_Popup_Name").text(), "PVP_REWARD_NAME_1");
  EXPECT_TRUE(shown(icon("arrIcons_Check", 11)));
  testutil::ExpectTapTargetsSound(object("obj_Reward_Popup"));
  button("button_Reward_Popup_Ok").onClick().invoke();
  EXPECT_FALSE(shown("obj_Reward_Popup"));
}

TEST_F(PvPScreens, TheEmblemShowsTheTierAndActsEveryTwoToFiveSecondsWhileShown) {
  openPanel(1300);
  EXPECT_EQ(image("ani_PvP_Icon").sprite().name, "pvp_tier_2");
  const int before = panel().emblemActions;
  engine.stepSeconds(5.1);
  // The pauses last 2 to 5 seconds, so 5.1 seconds hold at least one action. If one is due right
  // at the start, others can follow 2 and 4 seconds later, which makes three at most.
  EXPECT_GE(panel().emblemActions, before + 1);
  EXPECT_LE(panel().emblemActions, before + 3);
  ui().SetMainAnimator_PvP(false);
  engine.step();
  // Read after a step, so the closing has taken effect. The 6 seconds that follow are longer than
  // the longest pause.
  const int closed = panel().emblemActions;
  engine.stepSeconds(6);
  EXPECT_EQ(panel().emblemActions, closed) << "no loop while the panel is hidden";
}

TEST_F(PvPScreens, TheResultPanelRevealsCountsAndOffersTheWayBack) {
  // A streak of 3 grows to 4 with this win, which brings out the ornament and the streak text.
  keys().set(core::keys::PvPWinning, 3);
  ui().isPvPScoreSaved = false;
  ui().ShowPvPResult(true);
  // At about 1 second the picture is out, but the gold and the leave button are still held back.
  engine.stepSeconds(1.05);
  ASSERT_TRUE(shown("pvp_Result"));
  EXPECT_TRUE(shown("image_PvPResult_Icon"));
  EXPECT_EQ(image("image_PvPResult_Icon").sprite().name, "trophy");
  EXPECT_TRUE(shown("image_PvPResult_Ornament"));
  EXPECT_FALSE(shown("obj_PvPResult_GoldSkull"));
  EXPECT_FALSE(shown("button_PvPResult_Leave"));
  EXPECT_FALSE(label("text_PvPResult_WinningStreaks").text().empty());
  // Now 1.55 seconds in: the score and the gold have appeared.
  engine.stepSeconds(0.5);
  EXPECT_TRUE(shown("text_PvPResult_Score"));
  EXPECT_TRUE(shown("obj_PvPResult_GoldSkull"));
  EXPECT_EQ(label("text_PvPResult_GoldSkull").text(), result().text_GoldSkull.text());
  // At 3.75 seconds the count is over, so the way back is offered and the score reads the stored
  // rating.
  engine.stepSeconds(2.2);
  EXPECT_TRUE(shown("button_PvPResult_Leave"));
  EXPECT_EQ(label("text_PvPResult_GetScore").text(), "") << "the count has ended";
  EXPECT_EQ(label("text_PvPResult_Score").text(), std::to_string(keys().get(core::keys::PvPScore)));
  testutil::ExpectTapTargetsSound(object("pvp_Result"));
}

TEST_F(PvPScreens, ALossShowsTheLossPictureWithoutOrnament) {
  // A loss of 10 to 12 from 5 ends at the floor of 0, which the last check reads. The gold for a
  // loss is a flat 5.
  keys().set(core::keys::PvPScore, 5);
  ui().isPvPScoreSaved = false;
  ui().ShowPvPResult(false);
  engine.stepSeconds(1.05);
  EXPECT_EQ(image("image_PvPResult_Icon").sprite().name, "skull");
  EXPECT_FALSE(shown("image_PvPResult_Ornament"));
  EXPECT_EQ(label("text_PvPResult_GoldSkull").text(), "+5");
  engine.stepSeconds(3);
  EXPECT_EQ(label("text_PvPResult_Score").text(), "0");
}

TEST_F(PvPScreens, TrophySlotsShowEarnedTrophiesWithTheirTexts) {
  // 600 is the first trophy's rating, so slot 0 alone counts as earned.
  keys().set(core::keys::PvP_Reward(600), true);
  ui().SetMainAnimator_Inventory(true);
  engine.stepSeconds(0.6);
  auto& inventory = live(engine.world().findComponent<ui::UI_Inventory>(true));
  inventory.Click_Tab(ui::INVENTORY_STATE::PVP);
  engine.step();
  ASSERT_TRUE(shown("obj_Tab_PvP"));
  const auto slots = engine.world().findComponents<ui::UI_PvP_Slot>(true);
  ASSERT_EQ(slots.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const ui::UI_PvP_Slot& slot = *slots[static_cast<std::size_t>(i)];
    const bool earned = i == 0;
    EXPECT_EQ(slot.isIconShown, earned) << i;
    EXPECT_EQ(live(slot.obj_Icon).activeSelf(), earned) << i;
    const eng::ui::Label& score = live(slot.label_Score);
    // Each slot names its own threshold: 600, 1200 and so on up to 3000, whether earned or not.
    EXPECT_NE(score.text().find(std::to_string(600 * (i + 1))), std::string::npos) << i;
    // An earned slot's text is brighter than that of a locked one; the red channel is enough to
    // tell them apart.
    EXPECT_FLOAT_EQ(score.color().r, earned ? 0.784f : 0.5f) << i;
    EXPECT_FALSE(live(slot.label_Devilpower).text().empty());
  }
}

}  // namespace
