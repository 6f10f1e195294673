// The shop view in the game itself: a seeded returning player drags the shelves down and up
// with the finger, buys a gold-skull pack and exchanges gold skulls for skulls, driven by
// tests/scripts/shop_collection_video.txt.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "core/items/ItemKinds.h"
#include "core/items/Weapon.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "testutil/ConsentPassed.h"
#include "window/helpers/GameProgram.h"

namespace {

std::filesystem::path script(const char* name) {
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "scripts" / name;
}

// Consent answered, the tutorials done, gold skulls and skulls, and one epic weapon of each
// tier.
void seedShopper(eng::PrefStore& store) {
  testutil::seedAnsweredConsent(store);
  const core::Prefs prefs(store);
  prefs.set(core::keys::Tutorial1, true);
  prefs.set(core::keys::Tutorial2, true);
  store.setInt("GoldSkull", 1000);
  store.setInt("Skull", 500);
  const core::WEAPON_TYPE kinds[] = {core::WEAPON_TYPE::SWORD, core::WEAPON_TYPE::SPEAR,
                                     core::WEAPON_TYPE::CLAW};
  std::string weapons;
  for (int tier = 0; tier < 5; ++tier) {
    core::Weapon w;
    w.grade = core::ITEM_GRADE::EPIC;
    w.weapon_type = kinds[tier % 3];
    w.itemLevel = 6 * tier + 6;
    w.name = core::Weapon::NameKey(w.weapon_type, w.grade, tier);
    weapons += w.GetSaveData() + "|";
  }
  store.setString("WeaponSaveData", weapons);
}

TEST(ShopRun, DragsBuysAndExchangesOnTheShelves) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ft-shop-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    std::unique_ptr<eng::PrefStore> store = eng::SqlitePrefStore::open(dir / "prefs.db");
    seedShopper(*store);
  }
  const auto run =
      wintest::runGame("--headless --lang en --seed 7 --frames 3000 --data-dir " + dir.string() +
                           " --script " + script("shop_collection_video.txt").string(),
                       dir);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find(", 0 failed"), std::string::npos) << run.out;
  std::unique_ptr<eng::PrefStore> store = eng::SqlitePrefStore::open(dir / "prefs.db");
  const core::Prefs prefs(*store);
  EXPECT_EQ(prefs.get(core::keys::GoldSkull), 1150);
  EXPECT_EQ(prefs.get(core::keys::Skull), 3500);
  std::filesystem::remove_all(dir);
}

}  // namespace
