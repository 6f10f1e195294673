// The consent popup of a fresh start, drawn headless for a Korean and a French device and
// compared with the stored pictures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Image.h"
#include "testutil/ConsentShots.h"
#include "testutil/PictureCompare.h"

namespace {

namespace fs = std::filesystem;

// Pixels of an area much brighter than the panel: text and the buttons' highlights.
int brightPixels(const eng::Image& img, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (img.color(x, y).r > 0.8f && img.color(x, y).g > 0.8f) ++n;
  return n;
}

TEST(ConsentScreen, FreshStartsDrawThePopupOfTheDeviceRegion) {
  for (const char* locale : {"ko_KR", "fr_FR"}) {
    SCOPED_TRACE(locale);
    const fs::path folder = fs::temp_directory_path() / ("ft-consent-shot-" + std::string(locale) +
                                                         "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const wintest::GameRun run = testutil::shootConsent(locale, folder, true);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("scene 0 \"Boot\""), std::string::npos) << run.out;
    const auto shot = eng::Image::loadPng(folder / "shot.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 720);
    ASSERT_EQ(shot->height(), 1280);
    // Two rows, each with its text; the title is drawn (in Hangul for the Korean device).
    for (const testutil::PictureArea& a : testutil::kConsentAreas)
      EXPECT_GT(brightPixels(*shot, a.x0, a.y0, a.x1, a.y1), 100) << a.name;
    EXPECT_GT(brightPixels(*shot, 140, 260, 580, 320), 300) << "the title";
    EXPECT_LT(brightPixels(*shot, 70, 560, 650, 760), 10) << "no third row";

    const fs::path reference = testutil::consentReference(locale);
    if (std::getenv("FIVETOWERS_UPDATE_REFERENCE")) {
      fs::create_directories(reference.parent_path());
      ASSERT_TRUE(shot->savePng(reference));
    } else {
      const auto ref = eng::Image::loadPng(reference);
      ASSERT_TRUE(ref) << "missing " << reference
                       << " (run with FIVETOWERS_UPDATE_REFERENCE=1 to create it)";
      EXPECT_LT(testutil::differingShare(*shot, *ref, 24), 0.01);
    }
    fs::remove_all(folder);
  }
}

}  // namespace
