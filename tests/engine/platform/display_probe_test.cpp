// The display probe without any display: the game's own reason, and nothing written to stderr
// by the libraries below SDL.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Display.h"

namespace {

// Sets (or, with nullopt, unsets) environment variables for one test and restores them after.
class ScopedEnvironment {
 public:
  using Values = std::vector<std::pair<const char*, std::optional<std::string>>>;
  explicit ScopedEnvironment(const Values& values) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name);
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      if (value)
        setenv(name, value->c_str(), 1);
      else
        unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_)
      if (value)
        setenv(name, value->c_str(), 1);
      else
        unsetenv(name);
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  Values saved_;
};

// What the process writes to file descriptor 2 meanwhile, as libraries write it.
class StderrCapture {
 public:
  StderrCapture() : file_(std::tmpfile()), saved_(::dup(STDERR_FILENO)) {
    std::fflush(stderr);
    if (file_) ::dup2(::fileno(file_), STDERR_FILENO);
  }
  ~StderrCapture() {
    restore();
    if (file_) std::fclose(file_);
  }
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  std::string take() {
    restore();
    std::string text;
    if (!file_) return text;
    std::rewind(file_);
    char chunk[256];
    while (const std::size_t n = std::fread(chunk, 1, sizeof chunk, file_))
      text.append(chunk, n);
    return text;
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }
  std::FILE* file_;
  int saved_;
};

const ScopedEnvironment::Values kNoDisplay = {{"DISPLAY", std::nullopt},
                                              {"WAYLAND_DISPLAY", std::nullopt},
                                              {"WAYLAND_SOCKET", std::nullopt},
                                              {"XDG_RUNTIME_DIR", std::nullopt},
                                              {"SDL_VIDEODRIVER", std::nullopt}};

TEST(DisplayProbe, WithoutAnyDisplayOnlyTheGamesOwnReasonIsGiven) {
  const ScopedEnvironment env(kNoDisplay);
  StderrCapture capture;
  std::string why;
  const bool any = eng::platform::probeDisplay(why);
  const std::string written = capture.take();
  EXPECT_FALSE(any);
  EXPECT_EQ(why, "no X11 or Wayland display (DISPLAY is not set)");
  EXPECT_EQ(written, "") << "written to stderr below the game";
}

// The reasons told apart without starting the video system (with an X server that cannot be
// reached, the system's message-bus library keeps memory the leak checker reports).
TEST(DisplayProbe, ADisplayThatCannotBeReachedIsNamed) {
  EXPECT_EQ(eng::platform::noDisplayReason(true, ":9731"),
            "no X11 or Wayland display (the X server of DISPLAY :9731 cannot be reached)");
  EXPECT_EQ(eng::platform::noDisplayReason(true, nullptr),
            "no X11 or Wayland display (DISPLAY is not set)");
  EXPECT_EQ(eng::platform::noDisplayReason(true, ""),
            "no X11 or Wayland display (DISPLAY is not set)");
  EXPECT_EQ(eng::platform::noDisplayReason(false, ":0"), "no video display is attached");
}

TEST(DisplayProbe, TheUsersChoiceOfVideoDriverStands) {
  ScopedEnvironment::Values values = kNoDisplay;
  values.back().second = "x11";
  const ScopedEnvironment env(values);
  std::string why;
  EXPECT_FALSE(eng::platform::probeDisplay(why));
  EXPECT_EQ(why, "x11 not available") << "only the driver the user named was tried";
}

}  // namespace
