// The chest panel and the inventory played by a script in the headless game, on a seeded
// returning player: a box opened, the back key under a held finger, an equip, the upgrades and
// a card.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "testutil/InventoryPlayer.h"
#include "window/helpers/GameProgram.h"

namespace {

TEST(InventoryChestRun, TheScriptPassesOnASeededPlayer) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ft-inventory-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    std::unique_ptr<eng::PrefStore> store = eng::SqlitePrefStore::open(dir / "prefs.db");
    testutil::seedInventoryPlayer(*store);
  }
  const std::filesystem::path source = std::filesystem::path(__FILE__).parent_path().parent_path() /
                                       "scripts" / "inventory_chest.txt";
  const std::filesystem::path script = testutil::scriptShootingInto(source, dir);
  const auto run = wintest::runGame("--headless --seed 5 --frames 1400 --data-dir " + dir.string() +
                                        " --script " + script.string(),
                                    dir);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find(", 0 failed"), std::string::npos) << run.out;
  for (const char* shot : {"chest_reward.png", "inventory_weapons.png", "inventory_enchant.png",
                           "inventory_armour.png", "inventory_card.png"})
    EXPECT_TRUE(std::filesystem::exists(dir / shot)) << shot;
  {
    std::unique_ptr<eng::PrefStore> store = eng::SqlitePrefStore::open(dir / "prefs.db");
    const core::Prefs prefs(*store);
    // Weapon 3 was equipped, then weapon 1 before it was dismantled.
    EXPECT_EQ(prefs.get(core::keys::EquipedWeaponNum), 2);
    EXPECT_EQ(prefs.get(core::keys::EquipedArmorNum), 1);
    // The first tap took the high weapon box out of the list.
    EXPECT_EQ(prefs.get(core::keys::Chest).find("10000000|"), std::string::npos);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
