// The window options: sizes from the command line, and runs that must fail loudly.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/Harness.h"

namespace eng {
namespace {

TEST(GameWindowOptions, WindowSizesParse) {
  int w = 0, h = 0;
  EXPECT_TRUE(platform::parseWindowSize("720x1280", w, h));
  EXPECT_EQ(w, 720);
  EXPECT_EQ(h, 1280);
  EXPECT_TRUE(platform::parseWindowSize("1536X2048", w, h));
  // Besides incomplete or malformed text, well-formed sizes are refused too when they are too
  // small, as 10x10, or too large, as 99999x100.
  for (const char* bad : {"", "720", "720x", "x1280", "720x1280x3", "-5x100", "10x10", "99999x100"})
    EXPECT_FALSE(platform::parseWindowSize(bad, w, h)) << bad;
}

TEST(GameWindowOptions, AnUnwritableScreenshotFailsTheRunAndAScriptMustParse) {
  testing::TestEngine t;
  platform::WindowOptions o;
  o.headless = true;
  o.width = 64;
  o.height = 96;
  // No directory can be created under /proc, not even by root, so the write fails for whichever
  // user runs the test. The window still opens; the failure shows in run's result of 1.
  o.screenshotPath = "/proc/no/such/dir/shot.png";
  std::string error;
  auto window = platform::GameWindow::open(t.engine(), o, error);
  ASSERT_TRUE(window) << error;
  EXPECT_EQ(window->renderer().screenWidth(), 64);
  EXPECT_EQ(window->run(2), 1);
  window.reset();

  testing::TestEngine t2;
  // The options are reused, so the bad path is cleared to leave the missing script as the only
  // reason to fail.
  o.screenshotPath.clear();
  o.scriptPath = "/no/such/script.txt";
  EXPECT_FALSE(platform::GameWindow::open(t2.engine(), o, error));
  EXPECT_NE(error.find("/no/such/script.txt"), std::string::npos);
}

}  // namespace
}  // namespace eng
