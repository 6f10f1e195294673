// The game's picture in a real window: the same as headless, and boxed in windows of shapes the
// game does not draw for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Image.h"
#include "helpers/GameProgram.h"
#include "helpers/WindowTest.h"

namespace {

using wintest::runGame;

struct Difference {
  int pixels = 0;   // pixels with any channel off by more than the tolerance
  int largest = 0;  // the largest channel difference
};

Difference compare(const eng::Image& a, const eng::Image& b, int tolerance) {
  Difference d;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const std::uint32_t p = a.pixel(x, y), q = b.pixel(x, y);
      int worst = 0;
      for (int shift : {0, 8, 16})
        worst = std::max(worst, std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                         static_cast<int>((q >> shift) & 0xFF)));
      d.largest = std::max(d.largest, worst);
      if (worst > tolerance) ++d.pixels;
    }
  return d;
}

class WindowPicture : public wintest::WindowTest {};

// Frame 300 of the seed-1 climb, headless and in a window whose renderer SDL picks with
// `environment`; how far apart the two pictures are.
Difference windowAgainstHeadless(const std::filesystem::path& folder,
                                 const std::string& environment, int tolerance) {
  const std::string climb = "--autoplay --seed 1 --frames 300 --data-dir " +
                            (folder / "data").string() + " --screenshot ";
  const auto inWindow = runGame(climb + (folder / "window.png").string(), folder, environment);
  EXPECT_EQ(inWindow.exitCode, 0) << inWindow.out;
  const auto headless = runGame("--headless " + climb + (folder / "headless.png").string(), folder);
  EXPECT_EQ(headless.exitCode, 0) << headless.out;
  // The window holds the ad overlay's objects too, so only the climb's own line is compared.
  const auto climbLine = [](const std::string& out) {
    const auto at = out.find("autoplay:");
    return at == std::string::npos ? out : out.substr(at);
  };
  EXPECT_EQ(climbLine(inWindow.out), climbLine(headless.out))
      << "one seed plays one climb, in a window too";

  const auto a = eng::Image::loadPng(folder / "window.png");
  const auto b = eng::Image::loadPng(folder / "headless.png");
  if (!a || !b) {
    ADD_FAILURE() << "no screenshot";
    return {};
  }
  EXPECT_EQ(a->width(), 720);
  EXPECT_EQ(a->height(), 1280);
  if (a->width() != b->width() || a->height() != b->height()) {
    ADD_FAILURE() << "the two frames differ in size";
    return {};
  }
  const Difference d = compare(*a, *b, tolerance);
  std::printf(
      "window (%s) against headless: %d of %d pixels differ by more than %d, largest "
      "difference %d\n",
      environment.empty() ? "SDL's choice of renderer" : environment.c_str(), d.pixels,
      a->width() * a->height(), tolerance, d.largest);
  return d;
}

TEST_F(WindowPicture, TheWindowShowsTheHeadlessFrameOfTheSameClimb) {
  // The software renderer draws headless frames; in a window it draws the same pixels.
  const Difference same = windowAgainstHeadless(folder(), "SDL_RENDER_DRIVER=software", 0);
  EXPECT_EQ(same.pixels, 0) << "largest difference " << same.largest;
}

TEST_F(WindowPicture, AHardwareRendererDrawsTheFrameWithinATolerance) {
  // SDL's own choice (OpenGL where there is one) rounds the edges of shapes and rotated
  // sprites its own way: an edge pixel may differ a lot, but only along edges. The frame holds
  // the fight and the heads-up display's buttons, icons and labels, about 1.6 % of the
  // pixels on edges; at most 3 % may be off by more than 8 of 255.
  const Difference near = windowAgainstHeadless(folder(), "", 8);
  EXPECT_LE(near.pixels, 720 * 1280 * 3 / 100) << "largest difference " << near.largest;
}

TEST_F(WindowPicture, WindowsOfOtherShapesShowTheNearestShapeTheGameKnowsBoxed) {
  struct Case {
    int width, height;
    int boxX, boxY, boxW, boxH;  // where the picture sits
  };
  // 9:16 is drawn as it is; 16:9 shows the 4:3 tablet picture between side bars; 600x1400 is
  // taller than the tallest phone the game knows and shows its picture between bars above and
  // below.
  const Case cases[] = {
      {720, 1280, 0, 0, 720, 1280}, {1280, 720, 370, 0, 540, 720}, {600, 1400, 0, 50, 600, 1299}};
  for (const Case& c : cases) {
    const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
    const auto shot = folder() / ("window-" + size + ".png");
    const auto run = runGame("--autoplay --seed 1 --frames 240 --window " + size + " --data-dir " +
                                 (folder() / "data").string() + " --screenshot " + shot.string(),
                             folder());
    ASSERT_EQ(run.exitCode, 0) << size;
    const auto img = eng::Image::loadPng(shot);
    ASSERT_TRUE(img) << size;
    ASSERT_EQ(img->width(), c.width) << size;
    ASSERT_EQ(img->height(), c.height) << size;
    int barPixelsLit = 0, edgeRowsLit = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        const bool inBox = x >= c.boxX && x < c.boxX + c.boxW && y >= c.boxY && y < c.boxY + c.boxH;
        if (!inBox && (img->pixel(x, y) & 0xFFFFFF) != 0) ++barPixelsLit;
      }
    // The picture fills its box: its first and last columns and rows are drawn.
    for (int y = c.boxY; y < c.boxY + c.boxH; y += 10)
      if ((img->pixel(c.boxX, y) & 0xFFFFFF) != 0 &&
          (img->pixel(c.boxX + c.boxW - 1, y) & 0xFFFFFF) != 0)
        ++edgeRowsLit;
    EXPECT_EQ(barPixelsLit, 0) << size << ": the bars are black";
    EXPECT_GT(edgeRowsLit, c.boxH / 10 / 2) << size << ": the picture reaches its box's sides";
    EXPECT_NE(img->pixel(c.boxX + c.boxW / 2, c.boxY) & 0xFFFFFF, 0u) << size;
    EXPECT_NE(img->pixel(c.boxX + c.boxW / 2, c.boxY + c.boxH - 1) & 0xFFFFFF, 0u) << size;
  }
}

}  // namespace
