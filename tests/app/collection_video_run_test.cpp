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
#include "core/items/Weapon.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/util/Format.h"
#include "testutil/ConsentPassed.h"
#include "window/helpers/GameProgram.h"

namespace {

TEST(CollectionVideoRun, TheClaimAndThreeGoldVideosFromASeededLobby) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("ft-collection-video-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    std::unique_ptr<eng::PrefStore> store = eng::SqlitePrefStore::open(dir / "prefs.db");
    testutil::seedAnsweredConsent(*store);
    const core::Prefs prefs(*store);
    prefs.set(core::keys::Tutorial1, true);
    prefs.set(core::keys::Tutorial2, true);
    prefs.set(core::keys::GoldSkull, 100);
    // The starting weapon, then the epic weapon of each tier.
    std::string weapons = core::Weapon().GetSaveData() + "|";
    static const char* kinds[] = {"SWORD", "SPEAR", "CLAW", "SWORD", "SPEAR"};
    for (int t = 0; t < 5; ++t) {
      core::Weapon epic;
      epic.grade = core::ITEM_GRADE::EPIC;
      epic.name = eng::format("{0}_NAME_EPIC_T{1}", kinds[t], t);
      weapons += epic.GetSaveData() + "|";
    }
    prefs.set(core::keys::WeaponSaveData, weapons);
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
  std::filesystem::remove_all(dir);
}

}  // namespace
