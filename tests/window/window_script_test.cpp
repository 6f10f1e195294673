// Input scripts played in a real window: the same checks as headless, the summary line and
// the exit code, and screenshots of frames that are drawn anyway.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/render/Image.h"
#include "helpers/ScriptedRun.h"
#include "helpers/WindowTest.h"
#include "testutil/ConsentPassed.h"

namespace {

class WindowScript : public wintest::WindowTest {
 protected:
  std::filesystem::path write(const std::string& name, const std::string& text) {
    const auto path = folder() / name;
    std::ofstream(path) << text;
    return path;
  }
  // A fresh folder meets the consent popup first: these lines agree to it.
  static std::string agreeLines() {
    std::ifstream in(testutil::consentAgreeScript());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(WindowScript, ChecksPassAndTheScreenshotIsOfTheWindowsPicture) {
  const auto shot = folder() / "main.png";
  const auto script = write("main.txt", agreeLines() +
                                            "0 wait-for UIManager 20\n"
                                            "0 expect UIManager active\n"
                                            "0.5 expect pref NoSuchEntry 1\n"
                                            "1 screenshot " +
                                            shot.string() + "\n");
  const auto run = wintest::runScriptInWindow(script, 400, folder());
  EXPECT_EQ(run.summary, "script: 3 passed, 1 failed") << run.out;
  EXPECT_EQ(run.exitCode, 1);
  const auto img = eng::Image::loadPng(shot);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width(), 720);
  EXPECT_EQ(img->height(), 1280);
}

TEST_F(WindowScript, APassingScriptExitsWithZero) {
  const auto script = write("pass.txt", agreeLines() +
                                            "0 wait-for UIManager 20\n"
                                            "0.2 expect button_Nowhere inactive\n");
  const auto run = wintest::runScriptInWindow(script, 400, folder());
  EXPECT_EQ(run.summary, "script: 2 passed, 0 failed") << run.out;
  EXPECT_EQ(run.exitCode, 0);
}

}  // namespace
