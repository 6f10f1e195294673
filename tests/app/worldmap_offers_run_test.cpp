// The world map, a boss-package offer and a save floor's result in the game itself, driven by
// the player scripts of tests/scripts: a seeded returning player claims a floor reward and buys
// the open package; a climb from floor 19 shows the save floor's result and climbs on.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "engine/core/Clock.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/util/DateTime.h"
#include "testutil/ConsentPassed.h"
#include "window/helpers/GameProgram.h"

namespace {

std::filesystem::path freshFolder(const std::string& name) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ft-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::filesystem::path script(const char* name) {
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "scripts" / name;
}

TEST(WorldMapRun, TheMapAndAnOfferFromASeededLobby) {
  const std::filesystem::path dir = freshFolder("worldmap");
  {
    std::unique_ptr<eng::PrefStore> store = eng::SqlitePrefStore::open(dir / "prefs.db");
    testutil::seedAnsweredConsent(*store);
    const core::Prefs prefs(*store);
    prefs.set(core::keys::LastFloorCount, 130);
    prefs.set(core::keys::LastTowerCount, 1);
    // Headless, the game's clock starts where the fake clock does.
    const eng::DateTime now = eng::DateTime::fromUnixLocal(eng::FakeClock().wallUnixSeconds());
    prefs.set(core::keys::BossPackageTime(3), now.addHours(-2));
  }
  const auto run =
      wintest::runGame("--headless --lang en --seed 1 --frames 1200 --data-dir " + dir.string() +
                           " --script " + script("worldmap_offers.txt").string(),
                       dir);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("script: 31 passed, 0 failed"), std::string::npos) << run.out;
  std::unique_ptr<eng::PrefStore> store = eng::SqlitePrefStore::open(dir / "prefs.db");
  const core::Prefs prefs(*store);
  EXPECT_TRUE(prefs.get(core::keys::BossPackageBuyed(3)));
  EXPECT_TRUE(prefs.get(core::keys::TowerFloorReward(0, 40)));
  EXPECT_EQ(prefs.get(core::keys::GoldSkull), 1000);
  std::filesystem::remove_all(dir);
}

TEST(WorldMapRun, ASaveFloorResultThenTheClimbGoesOn) {
  const std::filesystem::path dir = freshFolder("save-result");
  const auto run = wintest::runGame(
      "--headless --lang en --seed 1 --autoplay --start-floor 19 --loadout hell-sword --frames "
      "3000 --data-dir " +
          dir.string() + " --script " + script("save_result.txt").string(),
      dir);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("script: 10 passed, 0 failed"), std::string::npos) << run.out;
  std::filesystem::remove_all(dir);
}

}  // namespace
