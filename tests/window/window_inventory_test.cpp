// The chest panel and the inventory in a real window: the player script runs through on a
// seeded returning player, and its pictures show the reward card, the weapon grid, the enchant
// sub-panel and the card tiles; the video dismantle ends on the ad overlay's close button.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/SqlitePrefStore.h"
#include "engine/render/Image.h"
#include "helpers/GameProgram.h"
#include "helpers/ScriptPictures.h"
#include "helpers/WindowTest.h"
#include "testutil/InventoryPlayer.h"

namespace {

using wintest::colourDistance;
using wintest::drawnShare;

class WindowInventory : public wintest::WindowTest {};

TEST_F(WindowInventory, TheScriptPassesAndThePanelsAreDrawn) {
  const std::filesystem::path dir = folder();
  const std::filesystem::path data = dir / "data";
  std::filesystem::create_directories(data);
  {
    std::unique_ptr<eng::PrefStore> store = eng::SqlitePrefStore::open(data / "prefs.db");
    testutil::seedInventoryPlayer(*store);
  }
  // The player's script, then the video dismantle through the window's ad overlay.
  const std::filesystem::path scripts = std::filesystem::path(FT_SOURCE_DIR) / "tests/scripts";
  const std::filesystem::path script = testutil::scriptShootingInto(
      scripts / "inventory_chest.txt", dir, scripts / "inventory_video_window.txt");
  const auto run = wintest::runGame("--seed 5 --window 720x1280 --frames 2000 --data-dir " +
                                        data.string() + " --script " + script.string(),
                                    dir);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find(", 0 failed"), std::string::npos) << run.out;

  struct Shot {
    const char* file;
    float cx, cy, w, h;  // a widget that must be drawn
    double share;
  } shots[] = {
      {"chest_reward.png", 360, 900, 300, 380, 0.5},       // the reward card
      {"inventory_weapons.png", 100, 430, 110, 110, 0.5},  // the first weapon tile
      {"inventory_enchant.png", 360, 640, 560, 560, 0.5},  // the enchant sub-panel
      {"inventory_armour.png", 570, 105, 110, 110, 0.3},   // the HELL card's tile
      {"inventory_card.png", 290, 365, 110, 110, 0.3},     // the equipped card's tile
      {"inventory_video.png", 360, 680, 500, 300, 0.5},    // the ad overlay's card
  };
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.file);
    const auto picture = eng::Image::loadPng(dir / s.file);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width(), 720);
    ASSERT_EQ(picture->height(), 1280);
    // The panel's own backdrop, at the left edge halfway up.
    const std::uint32_t backdrop = picture->pixel(4, 1280 - 1 - 640);
    EXPECT_GT(drawnShare(*picture, s.cx, s.cy, s.w, s.h, backdrop), s.share);
  }
}

}  // namespace
