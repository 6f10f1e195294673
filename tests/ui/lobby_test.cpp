// The lobby: the back key's chain, the menu's badge and locks, the daily PvP tries, popups.
#include <gtest/gtest.h>

#include <string>

#include "core/PrefKeys.h"
#include "engine/core/Engine.h"
#include "helpers/UIFixture.h"
#include "ui/lobby/BackChain.h"

namespace {

using ui::BackAction;
using ui::OpenPanels;

// Checks the back key's decision directly, by giving ui::ChooseBackAction sets of open panels, and
// then the running lobby through the UI fixture. Tests that need the menu step 1.6 seconds after
// start, which takes them past the intro. Stored keys have to be set before the call that reads
// them, which is start for the daily tries and SetMainMenu for the badge and locks. Results are
// read from widget visibility, label text, stored keys and the engine's quit flag.
TEST(BackChain, TheFirstOpenPanelInTheChainCloses) {
  struct Case {
    const char* name;
    // Rows with several flags prove the order of the chain, such as an inventory window before the
    // inventory or the credits before the options. Rows with one flag prove only which action
    // belongs to it, so a new panel needs a paired row if its place in the chain matters.
    OpenPanels open;
    BackAction action;
  } cases[] = {
      {"nothing open", {}, BackAction::None},
      {"a tutorial ignores the key",
       {.tutorial = true, .popup = true, .menu = true},
       BackAction::None},
      {"the popup over the lobby", {.popup = true, .menu = true}, BackAction::HidePopup},
      {"the popup over the inventory", {.popup = true, .inventory = true}, BackAction::HidePopup},
      {"an inventory window",
       {.inventoryWindow = true, .inventory = true},
       BackAction::CloseInventoryWindow},
      {"the inventory", {.inventory = true}, BackAction::InventoryBack},
      {"the shop view", {.shopView = true, .collection = true}, BackAction::ShopBack},
      {"the tower window",
       {.worldmapTower = true, .worldmap = true},
       BackAction::CloseWorldmapTower},
      {"the world map", {.worldmap = true}, BackAction::CloseWorldmap},
      {"the chest panel", {.chest = true}, BackAction::ChestBack},
      {"the PvP panel", {.pvp = true}, BackAction::PvPBack},
      {"the talents", {.talent = true}, BackAction::TalentBack},
      {"credits before options", {.optionCredits = true, .option = true}, BackAction::CloseCredits},
      {"the collection", {.collection = true}, BackAction::CollectionBack},
      {"the options", {.option = true, .menu = true}, BackAction::CloseOption},
      {"the quests", {.quest = true}, BackAction::CloseQuest},
      {"the lobby menu asks", {.menu = true}, BackAction::AskQuit},
      {"a run pauses", {.run = true}, BackAction::Pause},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ui::ChooseBackAction(c.open), c.action) << c.name;
}

using Lobby = testutil::UIFixture;

TEST_F(Lobby, TheMenuOpensAfterTheIntroWithBadgeAndLocks) {
  struct Case {
    // 39 and 40 sit on either side of the limit: PvP is locked at 39 and opens at 40.
    int lastFloor;
    // The badge counts entries closed by "|", not their values: "5|" is one chest and shows "1".
    // An empty string means no chest, which hides the badge and disables the button.
    std::string chest;
    bool pvp;
    bool chestUsable;
    const char* badge;  // nullptr: hidden
  } cases[] = {
      {39, "", false, false, nullptr},
      {40, "5|", true, true, "1"},
      {0,
       [] {
         // 99 entries are the last count shown as a plain number.
         std::string s;
         for (int i = 0; i < 99; ++i)
           s += "1|";
         return s;
       }(),
       false, true, "99"},
      {0,
       [] {
         // One entry more is the first count shown as "99+".
         std::string s;
         for (int i = 0; i < 100; ++i)
           s += "1|";
         return s;
       }(),
       false, true, "99+"},
  };
  start();
  EXPECT_FALSE(shown("panel_Menu")) << "the intro plays first";
  engine.stepSeconds(1.6);
  EXPECT_TRUE(shown("panel_Menu"));
  EXPECT_TRUE(ui().IsLobbyShownWithoutRun());
  // All cases run on the same open lobby, so each must also undo the one before: after floor 40
  // has opened PvP, the return to floor 0 has to lock it again.
  for (const Case& c : cases) {
    keys().set(core::keys::LastFloorCount, c.lastFloor);
    keys().set(core::keys::Chest, c.chest);
    // Showing the menu again makes it read the keys stored just above; without this call the
    // previous case would still be on screen.
    ui().SetMainMenu(true);
    engine.step();
    EXPECT_EQ(button("button_Main_PvP").interactable(), c.pvp) << c.lastFloor;
    EXPECT_EQ(object("image_Main_PvP_Lock").activeSelf(), !c.pvp) << c.lastFloor;
    EXPECT_EQ(button("button_Main_Chest").interactable(), c.chestUsable) << c.chest.size();
    // An unusable chest is drawn at half brightness; the red channel is taken as the sample.
    EXPECT_FLOAT_EQ(image("button_Main_Chest").color().r, c.chestUsable ? 1.0f : 0.5f);
    EXPECT_EQ(object("obj_Main_Chest_Badge").activeSelf(), c.badge != nullptr);
    if (c.badge) {
      EXPECT_EQ(label("text_BadgeCount").text(), c.badge) << c.chest.size();
    }
  }
}

TEST_F(Lobby, ARunStartedBeforeTheMenuKeepsItsScreen) {
  start();
  gm().GameStart(0);
  // Two seconds are longer than the 1.6 after which the menu stands in the other tests, so a menu
  // that did not yield to the run would be up by now.
  engine.stepSeconds(2);
  EXPECT_TRUE(shown("obj_InGameUI"));
  EXPECT_FALSE(shown("panel_Menu")) << "the menu would cover the climb";
  EXPECT_FALSE(ui().IsLobbyShownWithoutRun());
  EXPECT_FALSE(shown("panel_Background")) << "the climb is seen, not the lobby's backdrop";
}

TEST_F(Lobby, DailyPvPTriesResetOnALaterCalendarDay) {
  struct Case {
    const char* name;
    std::optional<eng::TimeSpan> storedAgo;  // none: never stored
    bool reset;
  } cases[] = {
      {"never stored", std::nullopt, true},
      {"stored this morning", eng::TimeSpan::fromSeconds(1), false},
      {"yesterday", eng::TimeSpan::fromHours(24), true},
  };
  for (const Case& c : cases) {
    // Clears what the previous case's start has stored; otherwise "never stored" would hold only
    // for the first row.
    prefs().deleteAll();
    // Any count other than 0 would do: it makes a reset visible.
    keys().set(core::keys::PvP_TRY_COUNT, 3);
    const eng::DateTime now = engine.world().now();
    if (c.storedAgo) keys().setDay(core::keys::PvP_LASTTIME, now - *c.storedAgo);
    // Just after midnight a second ago is yesterday: the calendar decides.
    const bool reset = !c.storedAgo || !eng::isSameDay(now - *c.storedAgo, now);
    // Only rows marked true are held to the table. A false one may rightly turn true in the first
    // second after midnight, so the value computed above decides what is expected below.
    if (c.reset) {
      EXPECT_TRUE(reset) << c.name;
    }
    start();
    EXPECT_EQ(keys().get(core::keys::PvP_TRY_COUNT), reset ? 0 : 3) << c.name;
    // The day is stored in every case, even when nothing was reset, so a further start on the same
    // day keeps the count.
    EXPECT_TRUE(eng::isSameDay(keys().get(core::keys::PvP_LASTTIME), now)) << c.name;
  }
}

TEST_F(Lobby, BackAsksBeforeQuittingAndYesQuits) {
  start();
  engine.stepSeconds(1.6);
  ui().OnBackKey();
  EXPECT_TRUE(shown("panel_Popup"));
  EXPECT_TRUE(shown("button_PopupYes"));
  EXPECT_FALSE(shown("obj_Popup_Ok"));
  EXPECT_EQ(label("text_Popup").text(), "QUIT");
  ui().OnBackKey();
  EXPECT_FALSE(shown("panel_Popup")) << "the second press closes the popup";
  // The third press asks again, so that Yes is pressed on an open popup; the check after it shows
  // that asking alone does not quit.
  ui().OnBackKey();
  EXPECT_FALSE(engine.engine().quitRequested());
  button("button_PopupYes").onClick().invoke();
  EXPECT_FALSE(shown("panel_Popup"));
  EXPECT_TRUE(engine.engine().quitRequested());
}

TEST_F(Lobby, BackDuringATutorialDoesNothing) {
  start();
  engine.stepSeconds(1.6);
  // The same press after the same start opens the popup in the test above, so this flag alone
  // makes the difference.
  ui().isTutorial = true;
  ui().OnBackKey();
  EXPECT_FALSE(shown("panel_Popup"));
}

TEST_F(Lobby, PanelsSlideInAndBackClosesThem) {
  start();
  engine.stepSeconds(1.6);
  ui().SetMainAnimator_Inventory(true);
  EXPECT_FALSE(shown("panel_Menu"));
  EXPECT_FALSE(shown("panel_Inventory")) << "the slide plays first";
  // 0.55 seconds cover the slide of a panel.
  engine.stepSeconds(0.55);
  EXPECT_TRUE(shown("panel_Inventory"));
  // Leaving the inventory brings the menu back within the call, with no step in between. The chest
  // below closes at once too, but its menu returns only after another slide.
  ui().OnBackKey();
  EXPECT_FALSE(shown("panel_Inventory"));
  EXPECT_TRUE(shown("panel_Menu"));
  ui().SetMainAnimator_Chest(true);
  engine.stepSeconds(0.55);
  EXPECT_TRUE(shown("panel_Chest"));
  ui().OnBackKey();
  EXPECT_FALSE(shown("panel_Chest"));
  EXPECT_FALSE(shown("panel_Menu")) << "the menu comes back after the slide";
  engine.stepSeconds(0.55);
  EXPECT_TRUE(shown("panel_Menu"));
  // This way of opening has no slide, so the panel is checked without a step.
  ui().OpenStandIn("panel_Worldmap");
  EXPECT_TRUE(shown("panel_Worldmap"));
  button("button_Worldmap_Back").onClick().invoke();
  EXPECT_FALSE(shown("panel_Worldmap"));
  EXPECT_TRUE(shown("panel_Menu"));
  // A message has only the OK button, while the question before quitting has Yes and No.
  ui().ShowPopupMessage("Saved");
  EXPECT_TRUE(shown("button_PopupOk"));
  EXPECT_FALSE(shown("obj_Popup_YesOrNo"));
  button("button_PopupOk").onClick().invoke();
  EXPECT_FALSE(shown("panel_Popup"));
}

}  // namespace

// The options screen of the lobby: the key closes its credits first, then the screen, and
// never asks to quit on the way.
TEST_F(Lobby, BackClosesTheOptionsCreditsThenTheOptions) {
  start();
  engine.stepSeconds(1.6);
  button("button_Main_Option").onClick().invoke();
  button("button_Credits").onClick().invoke();
  // Both have to be open before the first press, or it would prove nothing about which one closes
  // first.
  ASSERT_TRUE(shown("panel_OptionMenu"));
  ASSERT_TRUE(shown("obj_Credits"));
  ui().OnBackKey();
  EXPECT_FALSE(shown("obj_Credits"));
  EXPECT_TRUE(shown("panel_OptionMenu"));
  ui().OnBackKey();
  // The options close with an animation, so the panel is checked only once that has had time to
  // end.
  engine.stepSeconds(0.3);
  EXPECT_FALSE(shown("panel_OptionMenu"));
  EXPECT_FALSE(shown("panel_Popup"));
  ui().OnBackKey();
  EXPECT_TRUE(shown("panel_Popup")) << "the bare lobby asks before quitting";
}
