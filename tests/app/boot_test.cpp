#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "DemoScene/Script/Loading.h"
#include "app/GameSetup.h"
#include "battle/Tower.h"
#include "core/GameManager.h"
#include "core/PoolManager.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/testing/Harness.h"
#include "helpers/BootRig.h"
#include "hero/HeroDisplay.h"
#include "ui/UIManager.h"
#include "ui/UIManagerDisplay.h"

namespace {

// A fresh data folder booted as the executable does: scene 0, the consent popup (agreed to
// through a tap), the opening, then "Main".
TEST(Boot, FreshDataFolderBootsIntoMainAndMarksTheOpening) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ft-boot-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  eng::testing::LogCapture logs;
  {
    std::unique_ptr<eng::PrefStore> prefs = eng::SqlitePrefStore::open(dir / "prefs.db");
    fttest::BootRig rig(*prefs);
    eng::Engine& engine = rig.engine();
    rig.boot();
    EXPECT_FALSE(prefs->getBool("Opening")) << "the boot scene sets nothing";
    rig.script.tapObject("AllAgree", 0.5);
    for (int i = 0; i < 180; ++i)
      engine.step();
    EXPECT_EQ(prefs->getString("PermissionSaveData"), "175;True;176;True;");
    EXPECT_EQ(engine.world().sceneIndex(), app::kMainScene);
    EXPECT_EQ(engine.world().sceneName(), "Main");
    const core::GameManager* gm = core::GameManager::instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->maxTowerCount, 5);
    // The SDK's pre-prompts stand behind the game flow's interface.
    ASSERT_NE(gm->IDFA_1.get(), nullptr);
    ASSERT_NE(gm->IDFA_2.get(), nullptr);
    EXPECT_NE(gm->IDFA_1.get(), gm->IDFA_2.get());
    EXPECT_FALSE(gm->IDFA_1->OnActivePopup(0)) << "this platform has no permission request";
    // The tower with its six floors stands in "Main" and the pools hold the enemies.
    const auto* tower = dynamic_cast<const battle::Tower*>(gm->currentTower.get());
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->FloorObjectCount(), 6u);
    const core::PoolManager* pools = core::PoolManager::instance();
    ASSERT_NE(pools, nullptr);
    EXPECT_EQ(pools->dic.at("Monster").size(), 110u);
    // The user interface is wired in from above and is the hero's display.
    ASSERT_NE(ui::UIManager::instance(), nullptr);
    EXPECT_NE(dynamic_cast<ui::UIManagerDisplay*>(hero::sceneHeroDisplay(engine.world()).display),
              nullptr);
  }
  // A start-up the player reads as alarming is a fault of its own.
  EXPECT_TRUE(logs.contains("GoToDemeScene: loading scene index 2"));
  // The SDK's backend road has no server here: its failed requests and its idle cross
  // promotion are logged as they should be, and cost the player nothing.
  for (const eng::LogLine& line : logs.lines()) {
    const bool backendRoad = line.text.find("Https GET request FAIL") != std::string::npos ||
                             line.text.find("Please set cross promotion ID") != std::string::npos;
    if (!backendRoad) {
      EXPECT_LT(line.level, eng::LogLevel::Warning) << line.text;
    }
  }
  std::unique_ptr<eng::PrefStore> reopened = eng::SqlitePrefStore::open(dir / "prefs.db");
  EXPECT_TRUE(reopened->getBool("Opening"));
  EXPECT_EQ(reopened->getInt("Soul", 25), 25);
  reopened.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace consent {

using fttest::BootRig;

// The loading dots' step, -1 without a Loading label.
int loadingStep(eng::World& world) {
  const Quorvex::Loading* dots = world.findComponent<Quorvex::Loading>();
  return dots ? dots->num : -1;
}

// First start in the EU: the popup, false to the ad layer before the answers and the answers
// after, the opening (scene 2), then "Main".
TEST(BootConsent, FirstStartAsksPassesTheAnswerOnAndGoesThroughTheOpening) {
  eng::testing::LogCapture logs;
  eng::MemoryPrefStore prefs;
  BootRig rig(prefs, "FR");
  rig.boot();
  rig.step(2);
  EXPECT_NE(rig.world().find("AllAgree"), nullptr) << "the popup shows";
  EXPECT_EQ(rig.privacyCalls(),
            (std::vector<std::string>{"setHasUserConsent(false)", "setDoNotSell(true)",
                                      "setHasUserConsent(false)"}));
  // The loading dots run behind the popup, one step every half second.
  std::vector<double> steps;
  int last = loadingStep(rig.world());
  ASSERT_EQ(last, 0);
  while (rig.world().time().time < 2.1) {
    rig.step();
    if (loadingStep(rig.world()) != last) {
      last = loadingStep(rig.world());
      steps.push_back(rig.world().time().time);
    }
  }
  ASSERT_EQ(steps.size(), 4u);
  for (std::size_t i = 0; i < steps.size(); ++i)
    EXPECT_NEAR(steps[i], 0.5 * static_cast<double>(i + 1), 0.05) << i;
  EXPECT_EQ(rig.world().sceneIndex(), app::kBootScene) << "the boot waits for the answers";

  rig.script.tapObject("AllAgree");
  rig.step(12);
  EXPECT_EQ(prefs.getString("PermissionSaveData"), "175;True;192;True;");
  EXPECT_EQ(rig.privacyCalls().back(), "setHasUserConsent(true)");
  rig.step(3);
  EXPECT_EQ(rig.world().sceneIndex(), app::kOpeningScene);
  EXPECT_TRUE(logs.contains("GoToDemeScene: loading scene index 2"));
  EXPECT_TRUE(logs.contains("Permission region: FR"));
  for (int i = 0; i < 90 && rig.world().sceneName() != "Main"; ++i)
    rig.step();
  EXPECT_EQ(rig.world().sceneName(), "Main");
  EXPECT_TRUE(prefs.getBool("Opening"));
}

// Bound before the network starts, the logger hears its start.
TEST(BootConsent, TheNetworksStartIsLogged) {
  eng::testing::LogCapture logs;
  eng::MemoryPrefStore prefs;
  BootRig rig(prefs);
  rig.boot();
  rig.net->listener().onSdkInitialized();
  rig.step(3);
  EXPECT_TRUE(logs.contains("Quorvex [AdManager] GoToDemeScene.BindEvents:: isSuccess: True"));
}

struct ReturningCase {
  const char* stored;  // nullptr: none
  std::vector<std::string> calls;
};

// "Opening" set: no popup, straight to "Main"; stored answers give consent (outside the EU
// any answers do), none keep it false.
TEST(BootConsent, ReturningPlayersGoStraightToMain) {
  const ReturningCase cases[] = {
      {"175;True;176;False;",
       {"setHasUserConsent(false)", "setDoNotSell(true)", "setDoNotSell(true)",
        "setDoNotSell(false)"}},
      {nullptr,
       {"setHasUserConsent(false)", "setDoNotSell(true)", "setDoNotSell(true)",
        "setDoNotSell(true)"}},
  };
  for (const ReturningCase& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    eng::testing::LogCapture logs;
    eng::MemoryPrefStore prefs;
    prefs.setBool("Opening", true);
    if (c.stored) prefs.setString("PermissionSaveData", c.stored);
    BootRig rig(prefs);
    rig.boot();
    rig.step(2);
    EXPECT_EQ(rig.world().find("AllAgree"), nullptr) << "no popup";
    EXPECT_EQ(rig.privacyCalls(), c.calls);
    rig.step(4);
    EXPECT_EQ(rig.world().sceneIndex(), app::kMainScene);
    EXPECT_TRUE(logs.contains("GoToDemeScene: loading scene index 1"));
  }
}

// The shipped script for a fresh EU device: only the compulsory clause, then start.
TEST(BootConsent, RequiredOnlyScriptInTheEuStoresTheAnswersAndKeepsConsentOff) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ft-consent-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  eng::testing::LogCapture logs;
  eng::ads::SimulatedAdNetwork* simulated = nullptr;
  {
    std::unique_ptr<eng::PrefStore> prefs = eng::SqlitePrefStore::open(dir / "prefs.db");
    auto network = std::make_unique<eng::ads::SimulatedAdNetwork>();
    simulated = network.get();
    BootRig rig(*prefs, "FR", std::move(network));
    const auto script = eng::resources::find("scripts/consent-required-only.txt");
    ASSERT_TRUE(script);
    std::string error;
    ASSERT_TRUE(rig.script.loadFile(script->string(), error)) << error;
    rig.boot();
    rig.step(300);
    EXPECT_EQ(rig.world().sceneName(), "Main");
    EXPECT_EQ(simulated->hasUserConsent(), false);
  }
  EXPECT_TRUE(logs.contains("Permission region: FR"));
  EXPECT_TRUE(logs.contains("GoToDemeScene: loading scene index 2"));
  std::unique_ptr<eng::PrefStore> reopened = eng::SqlitePrefStore::open(dir / "prefs.db");
  EXPECT_EQ(reopened->getString("PermissionSaveData"), "175;True;192;False;");
  EXPECT_TRUE(reopened->getBool("Opening"));
  reopened.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace consent
