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
#include "helpers/WindowTest.h"
#include "testutil/InventoryPlayer.h"

namespace {

class WindowInventory : public wintest::WindowTest {};

int distance(std::uint32_t p, std::uint32_t q) {
  int worst = 0;
  for (int shift : {0, 8, 16})
    worst = std::max(worst, std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                     static_cast<int>((q >> shift) & 0xFF)));
  return worst;
}

// The share of a canvas rectangle (bottom-left origin) that differs from `backdrop`.
double drawnShare(const eng::Image& picture, float cx, float cy, float w, float h,
                  std::uint32_t backdrop) {
  int drawn = 0, all = 0;
  for (int y = static_cast<int>(cy - h / 2); y < static_cast<int>(cy + h / 2); ++y)
    for (int x = static_cast<int>(cx - w / 2); x < static_cast<int>(cx + w / 2); ++x) {
      ++all;
      if (distance(picture.pixel(x, picture.height() - 1 - y), backdrop) > 24) ++drawn;
    }
  return all ? static_cast<double>(drawn) / all : 0;
}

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
