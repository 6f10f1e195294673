// The save backup end to end: fivetowers-backup-service runs as a process, and the game, booted
// as the executable boots it, uploads a backup from its options screen, reads the cool-down,
// restores the backup over a changed store and reloads "Main"; the service records the
// restore, and a second restore within the day fails.

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "app/helpers/BootRig.h"
#include "core/save/BackupSettings.h"
#include "engine/http/HttpClient.h"
#include "engine/http/UrlOpener.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "quorvex/helpers/ChildProcess.h"
#include "testutil/ConsentPassed.h"
#include "ui/UIManager.h"
#include "ui/option/UI_Option.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class BackupEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("ft-backup-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    service_ = std::make_unique<fttest::ChildProcess>(
        fttest::siblingProgram("fivetowers-backup-service"),
        std::vector<std::string>{"--port", "0", "--db", (dir_ / "backups.sqlite").string()});
    ASSERT_TRUE(service_->started());
    const auto line = service_->readLine(10s);
    ASSERT_TRUE(line);
    const std::string prefix = "fivetowers-backup-service listening on ";
    ASSERT_EQ(line->rfind(prefix, 0), 0u) << *line;
    url_ = line->substr(prefix.size());
  }
  void TearDown() override {
    service_.reset();
    fs::remove_all(dir_);
  }

  // The service's cool-down for the local player, straight from the service.
  long long cooltime() {
    httplib::Client client(url_);
    const auto res = client.Get("/backup/local-player/load/");
    if (!res || res->status != 200) return -1;
    const auto json = nlohmann::json::parse(res->body, nullptr, false);
    return json.value("/result/data/cooltime"_json_pointer, -1LL);
  }

  fs::path dir_;
  std::unique_ptr<fttest::ChildProcess> service_;
  std::string url_;
};

bool pump(fttest::BootRig& rig, const std::function<bool()>& done,
          std::chrono::seconds limit = 20s) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    rig.step();
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

ui::UI_Option* optionScreen(const eng::World& world) {
  return world.findComponent<ui::UI_Option>(true);
}

// Answers the yes/no popup with yes.
void pressYes() {
  ui::UIManager* manager = ui::UIManager::instance();
  ASSERT_NE(manager, nullptr);
  eng::GameObject* yes = manager->uiObject("button_PopupYes");
  ASSERT_NE(yes, nullptr);
  auto* button = yes->getComponent<eng::ui::Button>();
  ASSERT_NE(button, nullptr);
  button->onClick().invoke();
}

TEST_F(BackupEndToEnd, SaveThenRestoreOnceADay) {
  eng::testing::LogCapture logs;
  eng::MemoryPrefStore prefs;
  testutil::seedAnsweredConsent(prefs);
  prefs.setInt("Skull", 300);
  prefs.setString("quorvexUUID", "install-1");

  eng::http::HttpClient http;
  eng::http::RecordingUrlOpener links;
  core::BackupSettings settings;
  settings.baseUrl = url_;
  fttest::BootRig rig(prefs);
  rig.engine().addService(http);
  rig.world().setHttp(&http);
  rig.world().setService<eng::http::UrlOpener>(&links);
  rig.world().setService<core::BackupSettings>(&settings);
  // Counted rather than told by the screen's address: the reloaded screen may be built where
  // the old one was freed.
  int mainLoads = 0;
  rig.world().sceneLoaded.add([&](int) {
    if (rig.world().sceneName() == "Main") ++mainLoads;
  });
  rig.boot();
  ASSERT_TRUE(
      pump(rig, [&] { return rig.world().sceneName() == "Main" && optionScreen(rig.world()); }));
  rig.step(120);

  // The backup, then the cool-down the service reports.
  optionScreen(rig.world())->Show(false);
  optionScreen(rig.world())->Click_Save();
  pressYes();
  ASSERT_TRUE(pump(rig, [&] { return logs.contains("Cooltime ==== 0"); }));
  EXPECT_TRUE(logs.contains("Save complete."));
  EXPECT_TRUE(logs.contains("GetSaveTime complete"));
  EXPECT_TRUE(logs.contains("GetLoadTime complete"));

  // A changed store is restored from the backup and "Main" starts again from it.
  prefs.setInt("Skull", 5);
  const int loadsBefore = mainLoads;
  optionScreen(rig.world())->Click_Load();
  pressYes();
  ASSERT_TRUE(
      pump(rig, [&] { return mainLoads > loadsBefore && optionScreen(rig.world()) != nullptr; }));
  EXPECT_TRUE(logs.contains("Load complete."));
  EXPECT_EQ(prefs.getInt("Skull", 0), 300);
  EXPECT_EQ(prefs.getString("quorvexUUID", ""), "install-1");
  EXPECT_EQ(prefs.getString("PermissionSaveData", ""), "175;True;176;True;");
  // The record of the restore reached the service across the reload.
  ASSERT_TRUE(pump(rig, [&] { return cooltime() > 86000; }));
  rig.step(120);

  // A second restore the same day is refused; the store stays as it is.
  prefs.setInt("Skull", 7);
  optionScreen(rig.world())->Show(false);
  optionScreen(rig.world())->Click_Load();
  pressYes();
  ASSERT_TRUE(pump(rig, [&] { return logs.contains("Load fail."); }));
  rig.step(30);
  EXPECT_EQ(prefs.getInt("Skull", 0), 7);
  EXPECT_EQ(logs.count("Load complete."), 1);
  for (const auto& line : logs.lines())
    EXPECT_EQ(line.text.find(url_), std::string::npos) << "the service's address is logged";
  rig.engine().removeService(http);
  rig.world().setHttp(nullptr);
}

}  // namespace
