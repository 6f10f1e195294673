// The real scene "Main" with the UI system and scripted input: a player's taps on widgets by
// name, from the lobby into a climb and back.
#include <gtest/gtest.h>

#include <string>

#include "app/GameSetup.h"
#include "app/WorldPick.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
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
#include "testutil/ConsentPassed.h"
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

}  // namespace
