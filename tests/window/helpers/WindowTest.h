#pragma once
// Tests that open a real window. Without a display they skip, saying how to run them; under
// CI=true they fail instead, since there a missing display means the pipeline is broken.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/GameManager.h"
#include "engine/platform/Display.h"
#include "engine/platform/WindowOptions.h"

namespace wintest {

inline constexpr const char* kHowToRun =
    "run under a display, e.g. `xvfb-run -a ctest -L window` in the build folder, or .ci/run";

// Call from a fixture's SetUp: the test body then runs only with a display.
inline void requireDisplay() {
  std::string why;
  if (eng::platform::probeDisplay(why)) return;
  const char* ci = std::getenv("CI");
  if (ci && std::string_view(ci) == "true")
    FAIL() << "no display under CI (" << why << "): the window tests must run; " << kHowToRun;
  GTEST_SKIP() << "no display (" << why << "): " << kHowToRun;
}

// A silent, unpaced window of that size, boxing the picture to the shapes the game draws for.
inline eng::platform::WindowOptions gameWindowOptions(int width, int height) {
  eng::platform::WindowOptions o;
  o.width = width;
  o.height = height;
  o.vsync = false;
  o.audio = false;
  o.widestShape = core::GameManager::kWidestScreenShape;
  o.tallestShape = core::GameManager::kTallestScreenShape;
  return o;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { requireDisplay(); }

  // A fresh folder of this test, removed afterwards.
  std::filesystem::path folder() {
    if (folder_.empty()) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      folder_ = std::filesystem::temp_directory_path() /
                ("ft-window-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
      std::filesystem::remove_all(folder_);
      std::filesystem::create_directories(folder_);
    }
    return folder_;
  }
  void TearDown() override {
    if (!folder_.empty() && !HasFailure()) std::filesystem::remove_all(folder_);
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace wintest
