// The shop view, the collection and the video buttons in the game itself: a seeded returning
// player drags the shelves down and up with the finger, buys a gold-skull pack, exchanges gold
// skulls for skulls, claims the god spear and takes the gold video three times, driven by
// tests/scripts/shop_collection_video.txt.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "core/items/Weapon.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "testutil/CollectionPlayer.h"
#include "window/helpers/GameProgram.h"

namespace {

std::filesystem::path script(const char* name) {
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "scripts" / name;
}

// The collection's returning player (consent and tutorials done, the five epic weapons) with
// the shop's purses; headless it owns the no-ads pack, so each video press grants at once.
void seedShopper(eng::PrefStore& store) {
  testutil::seedCollectionPlayer(store, /*noAds=*/true);
  store.setInt("GoldSkull", 1000);
  store.setInt("Skull", 500);
}

TEST(ShopRun, DragsBuysExchangesClaimsAndWatchesTheGoldVideo) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ft-shop-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    std::unique_ptr<eng::PrefStore> store = eng::SqlitePrefStore::open(dir / "prefs.db");
    seedShopper(*store);
  }
  const auto run =
      wintest::runGame("--headless --lang en --seed 7 --frames 4200 --data-dir " + dir.string() +
                           " --script " + script("shop_collection_video.txt").string(),
                       dir);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find(", 0 failed"), std::string::npos) << run.out;
  std::unique_ptr<eng::PrefStore> store = eng::SqlitePrefStore::open(dir / "prefs.db");
  const core::Prefs prefs(*store);
  // 1000 + 250 (the pack) - 100 (the exchange) + 5 + 10 + 20 (the three videos).
  EXPECT_EQ(prefs.get(core::keys::GoldSkull), 1185);
  EXPECT_EQ(prefs.get(core::keys::Skull), 3500);
  EXPECT_EQ(prefs.get(core::keys::GettedGodWeapon), static_cast<int>(core::WEAPON_TYPE::SPEAR) + 1);
  if (!HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace
