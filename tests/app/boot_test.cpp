#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/GameSetup.h"
#include "battle/Tower.h"
#include "core/GameManager.h"
#include "core/PoolManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/testing/Harness.h"
#include "hero/HeroDisplay.h"
#include "ui/UIManager.h"
#include "ui/UIManagerDisplay.h"

namespace {

// A fresh data folder booted as the executable does: scene 0, then "Main".
TEST(Boot, FreshDataFolderBootsIntoMainAndMarksTheOpening) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ft-boot-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  eng::testing::LogCapture logs;
  {
    std::unique_ptr<eng::PrefStore> prefs = eng::SqlitePrefStore::open(dir / "prefs.db");
    eng::Engine engine({.headless = true, .seed = 1});
    engine.world().setPrefs(prefs.get());
    app::registerScenes(engine.world());
    engine.world().loadScene(app::kBootScene);
    engine.world().flush();
    EXPECT_FALSE(prefs->getBool("Opening")) << "the boot scene sets nothing";
    for (int i = 0; i < 120; ++i)
      engine.step();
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
    engine.shutdown();
  }
  // A start-up the player reads as alarming is a fault of its own.
  for (const eng::LogLine& line : logs.lines())
    EXPECT_LT(line.level, eng::LogLevel::Warning) << line.text;
  std::unique_ptr<eng::PrefStore> reopened = eng::SqlitePrefStore::open(dir / "prefs.db");
  EXPECT_TRUE(reopened->getBool("Opening"));
  EXPECT_EQ(reopened->getInt("Soul", 25), 25);
  reopened.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
