// The real scene "Main" with the UI system and scripted input: a player's taps on widgets by
// name, from the lobby into a climb and back.
#include <gtest/gtest.h>

#include <string>

#include "app/GameSetup.h"
#include "app/WorldPick.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/ColliderLocator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/Format.h"
#include "hero/PlayerController.h"
#include "testutil/ConsentPassed.h"
#include "testutil/Live.h"
#include "ui/UIManager.h"

namespace {

class MainUI : public ::testing::Test {
 protected:
  MainUI()
      : engine_({.headless = true, .seed = 1}),
        physics_(engine_),
        input_(engine_.world()),
        ui_(engine_.world()) {
    world().device().language = "en";
    // A returning player: the consent popup was answered on an earlier start.
    testutil::seedAnsweredConsent(prefs_);
    world().setPrefs(&prefs_);
    engine_.addService(input_);
    engine_.addService(ui_);
    input_.addSource(script_);
    // Widgets by the UI system, objects standing in the world by their colliders.
    script_.setLocator([this](eng::World& w, std::string_view name) {
      if (auto p = ui_.locate(name)) return p;
      return eng::locateCollider(w, name);
    });
    app::WireWorldPick(ui_, physics_);
    app::registerScenes(world());
    world().loadScene(app::kBootScene);
    world().flush();
  }
  ~MainUI() override {
    engine_.shutdown();
    input_.removeSource(script_);
    engine_.removeService(ui_);
    engine_.removeService(input_);
    world().setPrefs(nullptr);
  }

  eng::World& world() { return engine_.world(); }
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
      engine_.step();
  }
  // Runs until the widget is shown, at most `seconds`.
  bool waitFor(std::string_view name, double seconds = 10) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (world().find(name)) return true;
      engine_.step();
    }
    return false;
  }
  void tap(std::string name) {
    script_.tapObject(std::move(name));
    run(0.05);
  }
  bool shown(std::string_view name) { return world().find(name) != nullptr; }
  bool interactable(std::string_view name) {
    const eng::GameObject* o = world().find(name);
    const auto* b = o ? o->getComponent<eng::ui::Button>() : nullptr;
    return b && b->isInteractable();
  }
  std::string text(std::string_view name) {
    const eng::GameObject* o = world().find(name);
    const auto* l = o ? o->getComponent<eng::ui::Label>() : nullptr;
    return l ? l->text() : "<none>";
  }

  eng::MemoryPrefStore prefs_;
  eng::Engine engine_;
  eng::PhysicsWorld physics_;
  eng::InputService input_;
  eng::ui::UiSystem ui_;
  eng::ScriptedInput script_;
};

TEST_F(MainUI, ContinueStartsAClimbBehindTheTwoSecondLock) {
  ASSERT_TRUE(waitFor("button_Main_Continue"));
  tap("button_Main_Continue");
  ASSERT_TRUE(shown("obj_InGameUI"));
  EXPECT_FALSE(shown("panel_Menu"));
  EXPECT_EQ(text("text_InGameFloorCount"), "1F / 111F");
  EXPECT_FALSE(interactable("button_Attack")) << "locked at the start";
  run(2.1);
  EXPECT_TRUE(interactable("button_Attack"));
  EXPECT_TRUE(interactable("button_Deffense"));

  // Held and released with no enemy near: the guard's cool-down runs 1.5 s.
  script_.press(*ui_.locate("button_Deffense"));
  run(0.1);
  script_.release();
  run(0.1);
  EXPECT_TRUE(shown("image_CooltimeDeffenseButton"));
  EXPECT_FALSE(interactable("button_Deffense"));
  run(1.6);
  EXPECT_FALSE(shown("image_CooltimeDeffenseButton"));
  EXPECT_TRUE(interactable("button_Deffense"));

  tap("button_Pause");
  EXPECT_TRUE(shown("panel_OptionMenu"));
  EXPECT_FLOAT_EQ(world().time().timeScale, 0);
  tap("button_Option_Resume");
  EXPECT_FALSE(shown("panel_OptionMenu"));
  EXPECT_FLOAT_EQ(world().time().timeScale, 1);

  // Leaving reloads "Main": the lobby again.
  tap("button_Pause");
  tap("button_ExitTower");
  ASSERT_TRUE(waitFor("panel_Menu"));
  EXPECT_FALSE(shown("obj_InGameUI"));
  EXPECT_FLOAT_EQ(world().time().timeScale, 1);
}

TEST_F(MainUI, TheBackKeyWalksBackToTheQuitQuestion) {
  ASSERT_TRUE(waitFor("panel_Menu"));
  tap("button_Main_Inventory");
  run(0.6);
  EXPECT_TRUE(shown("panel_Inventory"));
  script_.back();
  run(0.1);
  EXPECT_FALSE(shown("panel_Inventory"));
  EXPECT_TRUE(shown("panel_Menu"));
  tap("button_Main_World");
  EXPECT_TRUE(shown("panel_Worldmap"));
  tap("button_Worldmap_Back");
  EXPECT_FALSE(shown("panel_Worldmap"));
  script_.back();
  run(0.1);
  EXPECT_TRUE(shown("panel_Popup"));
  tap("button_PopupNo");
  EXPECT_FALSE(shown("panel_Popup"));
  script_.back();
  run(0.1);
  tap("button_PopupYes");
  EXPECT_TRUE(engine_.quitRequested());
}

// The lobby's offer stands in the world behind the lobby's view of it: a tap there reaches it
// through the UI system's world pick, unless a UI element lies over it.
TEST_F(MainUI, TheLobbyOfferOpensItsPackageWhenTapped) {
  core::Prefs(prefs_).set(core::keys::BossPackageTime(1), world().now().addHours(-1));
  ASSERT_TRUE(waitFor("panel_Menu"));
  ASSERT_TRUE(shown("arrObj_BossPackageButton[1]"));
  ui::UIManager* manager = ui::UIManager::instance();
  ASSERT_NE(manager, nullptr);
  eng::GameObject* option = manager->uiObject("panel_OptionMenu");
  ASSERT_NE(option, nullptr);
  option->setActive(true);
  tap("arrObj_BossPackageButton[1]");
  EXPECT_FALSE(shown("obj_BossPackage")) << "the options panel lies over the offer";
  option->setActive(false);
  tap("arrObj_BossPackageButton[1]");
  EXPECT_TRUE(shown("obj_BossPackage"));
  EXPECT_EQ(manager->selectedBossPackageNum, 1);
}

// While a match is being found the cover lies over the PvP panel: no tap reaches the panel's
// buttons or rewards under it, and the fee is paid once.
TEST_F(MainUI, TheMatchmakingCoverTakesEveryTap) {
  core::Prefs prefs(prefs_);
  for (const auto& key : {core::keys::Tutorial1, core::keys::Tutorial2})
    prefs.set(key, true);
  prefs.set(core::keys::LastFloorCount, 40);
  prefs.set(core::keys::PvPScore, 350);
  ASSERT_TRUE(waitFor("panel_Menu"));
  run(1.6);
  prefs.set(core::keys::PvP_TRY_COUNT, 1);  // after the lobby's daily reset
  if (shown("panel_Popup")) tap("button_PopupNo");
  core::GameManager* gm = core::GameManager::instance();
  ASSERT_NE(gm, nullptr);
  gm->setSkullCount(500);
  ASSERT_TRUE(interactable("button_Main_PvP")) << "open from the 40th floor";
  tap("button_Main_PvP");
  run(0.6);
  ASSERT_TRUE(shown("panel_PvP"));
  ASSERT_TRUE(interactable("arrIcons[2]")) << "the reward at 300 is within reach";
  tap("button_PvP_Start");
  ASSERT_TRUE(shown("obj_PvP_Loading"));
  for (const char* under :
       {"arrIcons[2]", "button_PvP_Back", "button_PvP_Start", "button_PvP_Leaderboard"}) {
    tap(under);
    EXPECT_TRUE(shown("panel_PvP")) << under;
  }
  EXPECT_FALSE(prefs.get(core::keys::PvP_Reward(300))) << "the reward under the cover";
  run(5.5);
  EXPECT_TRUE(gm->isPvPMode);
  EXPECT_EQ(gm->skullCount(), 450) << "one fee of 50";
}

// Pet 0 only animates while an auto-repeat button is held.
TEST_F(MainUI, PetZeroAnimatesWhileTheAttackButtonIsHeld) {
  core::Prefs prefs(prefs_);
  for (const auto& key : {core::keys::Tutorial1, core::keys::Tutorial2})
    prefs.set(key, true);
  prefs.set(core::keys::Pet(0), true);
  ASSERT_TRUE(waitFor("button_Main_Continue"));
  tap("button_Main_Continue");
  run(2.1);
  auto* hero = world().findComponent<hero::PlayerController>();
  ASSERT_NE(hero, nullptr);
  ASSERT_FALSE(hero->arrPet.empty());
  eng::GameObject& pet = testutil::live(hero->arrPet[0]).gameObject();
  auto* animator = pet.getComponent<eng::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_FALSE(animator->getBool("Action"));
  script_.press(*ui_.locate("button_Attack"));
  run(0.2);
  EXPECT_TRUE(animator->getBool("Action"));
  EXPECT_EQ(animator->currentStateName(), "action");
  script_.release();
  run(0.2);
  EXPECT_FALSE(animator->getBool("Action"));
  EXPECT_EQ(animator->currentStateName(), "idle");
}

}  // namespace
