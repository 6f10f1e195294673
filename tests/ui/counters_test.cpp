// UIManager follows the game through the display ports: the currency counters, the lobby
// notices, the tutorial flag and the run screens; the hero reaches it through its display.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/interfaces/FindInterface.h"
#include "engine/ui/Image.h"
#include "helpers/UIFixture.h"
#include "hero/HeroDisplay.h"
#include "ui/UIManagerDisplay.h"

namespace {

using core::MONEY;
using Counters = testutil::UIFixture;

TEST_F(Counters, TheSceneStartShowsTheStoredCounts) {
  // The values go into the store before start(), because the counters are filled while the scene
  // starts.
  prefs().setInt("Skull", 12);
  prefs().setInt("GoldSkull", 3);
  // Each chest is an entry closed by a bar, so this text holds two chests and the label reads "2".
  prefs().setString("Chest", "1|2|");
  start();
  EXPECT_EQ(ui().text_SkullCount.text(), "12");
  EXPECT_EQ(ui().text_InGameSkullCount.text(), "12");
  EXPECT_EQ(ui().text_GoldSkullCount.text(), "3");
  // No soul count is stored here, so 25 is what a new player begins with; the count-up test below
  // starts from the same number.
  EXPECT_EQ(ui().text_SoulCount.text(), "25");
  EXPECT_EQ(ui().text_ChestCount.text(), "2");
  EXPECT_TRUE(testutil::live(ui().obj_Main_Chest_Badge).activeSelf());
}

TEST_F(Counters, WritesRefreshTheCounters) {
  start();
  gm().setSkullCount(120);
  EXPECT_EQ(ui().text_SkullCount.text(), "120");
  EXPECT_EQ(ui().text_InGameSkullCount.text(), "120");
  gm().setGoldSkullCount(7);
  EXPECT_EQ(ui().text_GoldSkullCount.text(), "7");
  gm().setSoulCount(3);
  EXPECT_EQ(ui().text_SoulCount.text(), "3");
  // The store is changed behind the display's back. If AddSkull refreshed the label it would read
  // 15, so the 120 that stays proves that it does not.
  prefs().setInt("Skull", 10);
  gm().AddSkull(5);
  EXPECT_EQ(ui().text_SkullCount.text(), "120") << "AddSkull does not refresh the display";
}

TEST_F(Counters, AddSoulCountsTheLabelUp) {
  start();
  gm().AddSoul(100);
  EXPECT_EQ(prefs().getInt("Soul"), 125);
  // The count-up starts from 25 and ends at 125 about half a second later; the label's
  // first step after the final value comes two frames on (every other frame updates).
  engine.step(2);
  // The conversion throws on text that is no number, so the label must hold a plain integer even
  // in the middle of the count.
  const int early = std::stoi(ui().text_SoulCount.text());
  EXPECT_GE(early, 25);
  EXPECT_LT(early, 125);
  engine.stepSeconds(0.6);
  EXPECT_EQ(ui().text_SoulCount.text(), "125");
  // Spending more than there is stores 0, and the label ends where the store is.
  gm().AddSoul(-500);
  engine.stepSeconds(0.6);
  EXPECT_EQ(prefs().getInt("Soul"), 0);
  EXPECT_EQ(ui().text_SoulCount.text(), "0");
}

// Sends one change for each currency and looks at all seven labels every time, so a change that
// reaches a wrong label fails as surely as one that reaches none. KEY and RED_SOUL have no label
// here and must leave all seven alone.
TEST_F(Counters, EachCurrencyReachesItsLabels) {
  start();
  struct Case {
    MONEY kind;
    std::vector<const core::TextLabel*> labels;
  };
  const Case cases[] = {
      {MONEY::SKULL, {&ui().text_SkullCount, &ui().text_InGameSkullCount}},
      {MONEY::GOLDSKULL, {&ui().text_GoldSkullCount}},
      {MONEY::SOUL, {&ui().text_SoulCount}},
      {MONEY::CHEST, {&ui().text_ChestCount, &ui().text_InGameChestCount, &ui().text_BadgeCount}},
      {MONEY::KEY, {}},
      {MONEY::RED_SOUL, {}},
  };
  auto* counters = core::findInterface<core::CurrencyDisplay>(engine.world());
  // Compared as CurrencyDisplay pointers, since a base class may sit at another address than the
  // UIManager object it belongs to.
  ASSERT_EQ(counters, static_cast<core::CurrencyDisplay*>(&ui()));
  const std::vector<const core::TextLabel*> all = {
      &ui().text_SkullCount, &ui().text_InGameSkullCount, &ui().text_GoldSkullCount,
      &ui().text_SoulCount,  &ui().text_ChestCount,       &ui().text_InGameChestCount,
      &ui().text_BadgeCount};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // Copied afresh for each case, because labels reached by earlier cases already read "4321". No
    // label belongs to two currencies, so the same amount can serve in every case.
    std::vector<std::string> before;
    for (const core::TextLabel* l : all)
      before.push_back(l->text());
    counters->CurrencyChanged({c.kind, 4321, true, std::nullopt});
    for (std::size_t i = 0; i < all.size(); ++i) {
      // Looks for the label's address and not its text, as several labels can show the same text.
      const bool reached = std::find(c.labels.begin(), c.labels.end(), all[i]) != c.labels.end();
      EXPECT_EQ(all[i]->text(), reached ? "4321" : before[i]) << "label " << i;
    }
  }
}

TEST_F(Counters, ResultVideoSkullsShowOnTheCounter) {
  prefs().setInt("Skull", 5);
  // Skulls earned by a result video wait under their own key and are added when the scene starts:
  // 5 + 30 gives 35.
  prefs().setInt("AD_Result_SkullCount", 30);
  start();
  EXPECT_EQ(ui().text_SkullCount.text(), "35");
}

TEST_F(Counters, LobbyNoticesAndTheTutorialFlag) {
  // A best floor of 45 is far enough to bring up both the talent notice and the request to rate.
  prefs().setInt("LastFloorCount", 45);
  start();
  EXPECT_TRUE(testutil::live(ui().obj_Popup_Update_Notice_Talent).activeSelf());
  EXPECT_TRUE(ui().isPleaseRate);
  ui().Click_Talent();
  EXPECT_FALSE(testutil::live(ui().obj_Popup_Update_Notice_Talent).activeSelf())
      << "seen once the talents are open";
  // A second start on the same store: both marks must have been saved, or the notice and the
  // request would come back.
  start();
  EXPECT_FALSE(testutil::live(ui().obj_Popup_Update_Notice_Talent).activeSelf()) << "once";
  EXPECT_FALSE(ui().isPleaseRate) << "asked once";

  const auto* tutorial = core::findInterface<core::TutorialState>(engine.world());
  ASSERT_NE(tutorial, nullptr);
  EXPECT_FALSE(tutorial->IsTutorial());
  // The interface found above reads the field at each call, so the change shows through the same
  // pointer.
  ui().isTutorial = true;
  EXPECT_TRUE(tutorial->IsTutorial());
}

TEST_F(Counters, TheRunScreensAndTheHeroDisplayReachUIManager) {
  // The level is shared by the whole process, so the old one is kept and put back before the
  // checks. At Debug even a low-level "no result screen" line would reach the log that is searched
  // below.
  const eng::LogLevel old = eng::log::level();
  eng::log::setLevel(eng::LogLevel::Debug);
  start();
  // Floors count from 0 with 111 to a tower, so this is floor index 110 of tower 2, its last.
  // NextFloor has nowhere to go and returns false.
  gm().GameStart(2 * 111 + 110);
  EXPECT_FALSE(gm().NextFloor());
  hero::HeroDisplay* display = hero::sceneHeroDisplay(engine.world()).display;
  ASSERT_NE(dynamic_cast<ui::UIManagerDisplay*>(display), nullptr);
  // Two of three hearts, which is why heart 1 is on and heart 2 is off in the checks below.
  display->SetHP(2, 3);
  display->ShowResult(false, 0);
  eng::log::setLevel(old);
  const auto& logs = engine.logs();
  // The climb's end and the hero's death both reached the result screen.
  EXPECT_TRUE(display->IsResultPanelShown());
  EXPECT_FALSE(logs.contains("no result screen"));
  // The run start faded the gradations in; the hero's hearts reached the HUD.
  engine.stepSeconds(1.1);
  EXPECT_FLOAT_EQ(image("image_GradationTop").color().a, 1);
  EXPECT_TRUE(object("arrObj_Heart[1]").activeSelf());
  EXPECT_FALSE(object("arrObj_Heart[2]").activeSelf());

  // A bare object takes the place of the result panel, so its active state alone decides the
  // answer.
  eng::GameObject& panel = engine.world().createObject("Result");
  ui().ingame.obj_Result = &panel;
  EXPECT_TRUE(display->IsResultPanelShown());
  panel.setActive(false);
  EXPECT_FALSE(display->IsResultPanelShown());
  EXPECT_TRUE(display->WeaponAuraColor(3) == ui().arrWeaponAuraColor[3]);
  // The index is held within 0 to 12: 40 takes the last colour and -3 the first, so no enchant
  // band can read outside the array.
  EXPECT_TRUE(display->WeaponAuraColor(40) == ui().arrWeaponAuraColor[12]);
  EXPECT_TRUE(display->WeaponAuraColor(-3) == ui().arrWeaponAuraColor[0]);
}

}  // namespace
