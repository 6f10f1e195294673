// The collection board and the lobby's video buttons in a real window: the player script runs
// through on a seeded returning player (each video the ad overlay, closed after its
// count-down), and its pictures show the claimed board and the three video buttons.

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
#include "testutil/CollectionPlayer.h"

namespace {

using wintest::colourAt;
using wintest::colourDistance;

class WindowCollection : public wintest::WindowTest {};

// Whether a warm gold (strong red and green, little blue) is drawn somewhere in the rectangle.
bool goldIn(const eng::Image& image, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2) {
      const std::uint32_t p = colourAt(image, x, y);
      const int r = static_cast<int>((p >> 16) & 0xFF), g = static_cast<int>((p >> 8) & 0xFF),
                b = static_cast<int>(p & 0xFF);
      if (r > 180 && g > 130 && b < 110) return true;
    }
  return false;
}

TEST_F(WindowCollection, TheScriptPassesAndTheBoardAndButtonsAreDrawn) {
  const std::filesystem::path dir = folder();
  const std::filesystem::path data = dir / "data";
  std::filesystem::create_directories(data);
  {
    std::unique_ptr<eng::PrefStore> store = eng::SqlitePrefStore::open(data / "prefs.db");
    testutil::seedCollectionPlayer(*store, /*noAds=*/false);
  }
  const std::filesystem::path script = wintest::scriptWithPictures(
      std::filesystem::path(FT_SOURCE_DIR) / "tests/scripts/collection_video.txt", dir);
  const auto run = wintest::runGame(
      "--lang en --seed 7 --window 720x1280 --frames 3000 "
      "--data-dir " +
          data.string() + " --script " + script.string(),
      dir);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find(", 0 failed"), std::string::npos) << run.out;
  {
    std::unique_ptr<eng::PrefStore> store = eng::SqlitePrefStore::open(data / "prefs.db");
    EXPECT_EQ(store->getInt("AD_Count", 0), 3) << "three videos were shown";
  }

  auto board = eng::Image::loadPng(dir / "collection.png");
  ASSERT_TRUE(board) << "no picture of the board";
  EXPECT_EQ(board->width(), 720);
  EXPECT_EQ(board->height(), 1280);
  // The board stands out from the panel's backdrop, with the god spear in gold below the epics.
  EXPECT_GT(colourDistance(colourAt(*board, 360, 1000), 0x2B2D42), 12)
      << std::hex << colourAt(*board, 360, 1000);
  EXPECT_TRUE(goldIn(*board, 300, 380, 420, 620)) << "the god weapon";

  auto lobby = eng::Image::loadPng(dir / "videos.png");
  ASSERT_TRUE(lobby) << "no picture of the video buttons";
  // Each video button's face is drawn over the lobby's backdrop.
  for (int y : {460, 620, 780})
    EXPECT_GT(colourDistance(colourAt(*lobby, 640, y), 0x2B2D42), 24) << "button at " << y;
}

}  // namespace
