// The consent popup of a fresh start in a real window: its rows and buttons are drawn as the
// headless game draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/render/Image.h"
#include "helpers/WindowTest.h"
#include "testutil/ConsentShots.h"

namespace {

class WindowConsent : public wintest::WindowTest {};

// The share of an area's pixels off the reference by more than `tolerance`.
double areaDifference(const eng::Image& a, const eng::Image& b, const testutil::PictureArea& r,
                      int tolerance) {
  int bad = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      const std::uint32_t p = a.pixel(x, y), q = b.pixel(x, y);
      for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((p >> shift) & 0xFF) -
                     static_cast<int>((q >> shift) & 0xFF)) > tolerance) {
          ++bad;
          break;
        }
    }
  return static_cast<double>(bad) / ((r.x1 - r.x0) * (r.y1 - r.y0));
}

TEST_F(WindowConsent, TheWindowDrawsThePopupsRowsAndButtons) {
  for (const char* locale : {"ko_KR", "fr_FR"}) {
    SCOPED_TRACE(locale);
    const auto run = testutil::shootConsent(locale, folder(), false);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto shot = eng::Image::loadPng(folder() / "shot.png");
    const auto ref = eng::Image::loadPng(testutil::consentReference(locale));
    ASSERT_TRUE(shot);
    ASSERT_TRUE(ref);
    ASSERT_EQ(shot->width(), ref->width());
    ASSERT_EQ(shot->height(), ref->height());
    for (const testutil::PictureArea& a : testutil::kConsentAreas)
      EXPECT_LT(areaDifference(*shot, *ref, a, 40), 0.05) << a.name;
    std::filesystem::remove_all(folder() / "data");
  }
}

}  // namespace
