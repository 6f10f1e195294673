// The boot scene on its own: the game starts whatever the consent flow comes to, and the
// development aid that forgets the player.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "DemoScene/Script/BootScene.h"
#include "DemoScene/Script/GoToDemeScene.h"
#include "Settings/SdkSettings.h"
#include "engine/core/Resources.h"
#include "quorvex/helpers/ConsentFixture.h"

namespace Quorvex {
namespace {

namespace fs = std::filesystem;

class BootSceneTest : public testutil::ConsentFixture {
 protected:
  BootSceneTest() {
    t.addScene(0, "Boot", [](eng::World& w) { BuildBootScene(w, "Title"); });
    t.addScene(1, "Main", [](eng::World&) {});
    t.addScene(2, "Opening", [](eng::World&) {});
  }
};

// A document that cannot be read ends the popup flow at once; the boot goes on to the
// opening all the same, and the consent stays false.
TEST_F(BootSceneTest, ABrokenDocumentStillStartsTheGame) {
  const fs::path saved = eng::resources::root();
  const fs::path data = fs::temp_directory_path() / ("ft-broken-doc-" + std::to_string(::getpid()));
  fs::create_directories(data / "Quorvex");
  std::ofstream(data / "Quorvex" / "PermissionJson.json") << "{ \"US\": [";
  eng::resources::setRoot(data);
  t.loadSceneNow(0);
  t.step(4);
  eng::resources::setRoot(saved);
  fs::remove_all(data);
  EXPECT_EQ(t.world().sceneIndex(), 2);
  EXPECT_FALSE(manager().GetPermissionResultData().has_value());
  EXPECT_FALSE(t.prefs().hasKey("PermissionSaveData"));
  EXPECT_EQ(privacyCalls().back(), "setDoNotSell(true)");
  EXPECT_TRUE(t.logs().contains("GoToDemeScene: loading scene index 2"));
}

TEST_F(BootSceneTest, DeleteSaveDataForgetsTheFileAndEveryEntry) {
  const fs::path folder = fs::temp_directory_path() / ("ft-delete-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "Save.data") << "x";
  const fs::path savedFolder = SdkSettings::instance().dataFolder;
  SdkSettings::instance().dataFolder = folder;
  t.prefs().setString("PermissionSaveData", "175;True;");
  t.prefs().setBool("Opening", true);
  GoToDemeScene::DeleteSaveData(t.world());
  EXPECT_FALSE(fs::exists(folder / "Save.data"));
  EXPECT_TRUE(t.prefs().keys().empty());
  GoToDemeScene::DeleteSaveData(t.world());  // nothing left: harmless
  SdkSettings::instance().dataFolder = savedFolder;
  fs::remove_all(folder);
}

}  // namespace
}  // namespace Quorvex
