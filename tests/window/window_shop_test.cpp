// The shop view in a real window: the player script drags the shelves under the finger and
// snaps them, buys and exchanges, and its pictures show the shelves at the top and at the
// armour shelf, and the purchase popup.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "helpers/GameProgram.h"
#include "helpers/ScriptPictures.h"
#include "helpers/WindowTest.h"
#include "testutil/CollectionPlayer.h"

namespace {

using wintest::colourAt;
using wintest::coloursNear;

constexpr std::uint32_t kLobbyBackdrop = 0x2B2D42;

class WindowShop : public wintest::WindowTest {};

TEST_F(WindowShop, TheShelvesAndThePopupArePictured) {
  const std::filesystem::path data = folder() / "data";
  std::filesystem::create_directories(data);
  {
    std::unique_ptr<eng::PrefStore> store = eng::SqlitePrefStore::open(data / "prefs.db");
    // In a window the videos are the ad overlay, closed by the script's "#ad-close" lines.
    testutil::seedCollectionPlayer(*store, /*noAds=*/false);
    store->setInt("GoldSkull", 1000);
    store->setInt("Skull", 500);
  }
  const std::filesystem::path script = wintest::scriptWithPictures(
      std::filesystem::path(FT_SOURCE_DIR) / "tests/scripts/shop_collection_video.txt", folder());
  const auto run = wintest::runGame("--lang en --seed 7 --frames 4200 --data-dir " + data.string() +
                                        " --script " + script.string(),
                                    folder());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find(", 0 failed"), std::string::npos) << run.out;
  EXPECT_EQ(core::Prefs(*eng::SqlitePrefStore::open(data / "prefs.db")).get(core::keys::GoldSkull),
            1185);

  const auto top = wintest::scriptPicture(folder(), "shop_h0");
  const auto armour = wintest::scriptPicture(folder(), "shop_h3");
  const auto popup = wintest::scriptPicture(folder(), "shop_popup");
  ASSERT_TRUE(top && armour && popup);
  // The shelves' wood covers the lobby in both views.
  for (const eng::Image* shot : {top.get(), armour.get()}) {
    EXPECT_FALSE(coloursNear(colourAt(*shot, 360, 760), kLobbyBackdrop, 20))
        << std::hex << colourAt(*shot, 360, 760);
    EXPECT_FALSE(coloursNear(colourAt(*shot, 690, 560), kLobbyBackdrop, 20))
        << std::hex << colourAt(*shot, 690, 560);
  }
  // The first button of the upper row holds a gold skull at the top, the armour box below.
  EXPECT_FALSE(coloursNear(colourAt(*top, 130, 948), colourAt(*armour, 130, 948), 30))
      << std::hex << colourAt(*top, 130, 948) << " " << colourAt(*armour, 130, 948);
  // The popup's buy button is green and usable, the shelves dimmed around the frame.
  const std::uint32_t buy = colourAt(*popup, 360, 400);
  const int red = static_cast<int>((buy >> 16) & 0xFF), green = static_cast<int>((buy >> 8) & 0xFF),
            blue = static_cast<int>(buy & 0xFF);
  EXPECT_TRUE(green > red + 40 && green > blue + 20) << std::hex << buy;
  const std::uint32_t around = colourAt(*popup, 30, 640), bare = colourAt(*armour, 30, 640);
  EXPECT_LT(around & 0xFF, (bare & 0xFF) + 1) << "dimmed";
}

}  // namespace
