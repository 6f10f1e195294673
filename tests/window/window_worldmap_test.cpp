// The world map, a boss-package offer and a save floor's result in a real window: the player
// scripts pass, and the pictures they take show the screens drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "engine/core/Clock.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/render/Image.h"
#include "helpers/GameProgram.h"
#include "helpers/ScriptPictures.h"
#include "helpers/WindowTest.h"
#include "testutil/ConsentPassed.h"

namespace {

using wintest::runGame;

class WindowWorldMap : public wintest::WindowTest {
 protected:
  // A copy of a player script whose "#picture T NAME" lines take the picture NAME.png here.
  std::filesystem::path withPictures(const char* script) {
    return wintest::scriptWithPictures(
        std::filesystem::path(FT_SOURCE_DIR) / "tests/scripts" / script, folder());
  }
  std::unique_ptr<eng::Image> picture(const std::string& name) {
    return wintest::scriptPicture(folder(), name);
  }
  static std::uint32_t at(const eng::Image& image, int x, int y) {
    return wintest::colourAt(image, x, y);
  }
  static bool near(std::uint32_t p, std::uint32_t q, int tolerance) {
    return wintest::coloursNear(p, q, tolerance);
  }
};

TEST_F(WindowWorldMap, TheMapAndAnOfferArePictured) {
  const std::filesystem::path data = folder() / "data";
  std::filesystem::create_directories(data);
  {
    std::unique_ptr<eng::PrefStore> store = eng::SqlitePrefStore::open(data / "prefs.db");
    testutil::seedAnsweredConsent(*store);
    const core::Prefs prefs(*store);
    prefs.set(core::keys::LastFloorCount, 130);
    prefs.set(core::keys::LastTowerCount, 1);
    prefs.set(core::keys::BossPackageTime(3), eng::DateTime::systemNow().addHours(-2));
  }
  const auto run = runGame("--lang en --seed 1 --frames 1200 --data-dir " + data.string() +
                               " --script " + withPictures("worldmap_offers.txt").string(),
                           folder());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find(", 0 failed"), std::string::npos) << run.out;
  const auto map = picture("worldmap");
  ASSERT_TRUE(map);
  // The chosen tower's boss preview: the camera's dark backdrop around the red boss.
  EXPECT_TRUE(near(at(*map, 80, 500), 0x1C1430, 30)) << std::hex << at(*map, 80, 500);
  EXPECT_FALSE(near(at(*map, 210, 640), 0x1C1430, 30)) << "the boss stands in the preview";
  const auto offer = picture("offer");
  ASSERT_TRUE(offer);
  // The buy button's green.
  EXPECT_TRUE(near(at(*offer, 300, 330), 0x82D09D, 40)) << std::hex << at(*offer, 300, 330);
}

TEST_F(WindowWorldMap, ASaveFloorResultIsPictured) {
  const auto run = runGame(
      "--lang en --seed 1 --autoplay --start-floor 19 --loadout hell-sword --frames 3000 "
      "--data-dir " +
          (folder() / "data").string() + " --script " + withPictures("save_result.txt").string(),
      folder());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find(", 0 failed"), std::string::npos) << run.out;
  const auto result = picture("result");
  ASSERT_TRUE(result);
  // The title's gold and the leave button's red.
  bool gold = false;
  for (int x = 200; x < 520 && !gold; x += 4)
    gold = near(at(*result, x, 1060), 0xFFC93C, 40);
  EXPECT_TRUE(gold) << "the title";
  EXPECT_TRUE(near(at(*result, 200, 200), 0xB92D38, 40)) << std::hex << at(*result, 200, 200);
}

// The first step of the first tutorial on a fresh folder: the lobby lies dark under the overlay
// while the world-map button, lifted above it, keeps its colours.
TEST_F(WindowWorldMap, TheFirstTutorialLiftsTheWorldMapButton) {
  const auto run = runGame("--seed 1 --frames 3000 --data-dir " + (folder() / "data").string() +
                               " --script " + withPictures("tutorial1.txt").string(),
                           folder());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find(", 0 failed"), std::string::npos) << run.out;
  for (const char* name : {"tutorial_world", "tutorial_dash"}) {
    const auto shot = picture(name);
    ASSERT_TRUE(shot) << name;
  }
  const auto shot = picture("tutorial_world");
  // The mean brightness of a 90 x 90 lobby button around its centre.
  const auto brightness = [&shot](int cx, int cy) {
    long sum = 0;
    for (int y = cy - 45; y < cy + 45; ++y)
      for (int x = cx - 45; x < cx + 45; ++x) {
        const std::uint32_t p = at(*shot, x, y);
        sum += static_cast<long>((p >> 16) & 0xFF) + static_cast<long>((p >> 8) & 0xFF) +
               static_cast<long>(p & 0xFF);
      }
    return static_cast<double>(sum) / (90 * 90 * 3);
  };
  const double world = brightness(72, 140), inventory = brightness(216, 140);
  EXPECT_GT(world, 1.8 * inventory) << "world map " << world << ", inventory " << inventory;
}

}  // namespace
