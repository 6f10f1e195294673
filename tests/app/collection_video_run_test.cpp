// The collection board and the gold-skull video button in the game itself, driven by the
// player script tests/scripts/collection_video.txt from a seeded lobby: the god-weapon claim
// lands in the store and three simulated videos pay 5, 10 and 20 gold skulls.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "testutil/CollectionPlayer.h"
#include "window/helpers/GameProgram.h"

namespace {

TEST(CollectionVideoRun, TheClaimAndThreeGoldVideosFromASeededLobby) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("ft-collection-video-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    std::unique_ptr<eng::PrefStore> store = eng::SqlitePrefStore::open(dir / "prefs.db");
    testutil::seedCollectionPlayer(*store, /*noAds=*/true);
  }
  const std::filesystem::path script = std::filesystem::path(__FILE__).parent_path().parent_path() /
                                       "scripts" / "collection_video.txt";
  const auto run = wintest::runGame("--headless --lang en --seed 7 --frames 3000 --data-dir " +
                                        dir.string() + " --script " + script.string(),
                                    dir);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find(", 0 failed"), std::string::npos) << run.out;
  std::unique_ptr<eng::PrefStore> store = eng::SqlitePrefStore::open(dir / "prefs.db");
  const core::Prefs prefs(*store);
  EXPECT_EQ(prefs.get(core::keys::GettedGodWeapon), static_cast<int>(core::WEAPON_TYPE::SPEAR) + 1);
  EXPECT_NE(prefs.get(core::keys::WeaponSaveData).find("SPEAR_NAME_GOD"), std::string::npos);
  EXPECT_EQ(prefs.get(core::keys::GoldSkull), 135);
  EXPECT_FALSE(prefs.get(core::keys::AD_Reward_GoldSkull).isMin()) << "the cool-down began";
  if (!HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace
