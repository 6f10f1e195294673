// A rewarded ad in a real window: the player closes the finished video with a tap on its close
// button (a scripted tap, and a mouse click through a boxed picture), and it pays once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdOverlay.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "helpers/WindowTest.h"
#include "quorvex.platform.advertisement/ThirdPartyMediation/quorvex.platform.advertisement.maxmediation/Runtime/MaxMediation.h"
#include "quorvex/helpers/AdTestFixture.h"

namespace {

using namespace Quorvex::Platform::Advertisement;

// Shows a rewarded video through the mediation layer in a real window and closes it by one of two
// input routes, then checks what the game heard. A test calls open first, since the helpers drive
// that window; showFinishedVideo then returns the overlay with its count-down over but the video
// still up. Every answer lands in the test's own vector, whose exact contents show both the payout
// and that it came once.
class RewardedVideoInAWindow : public testutil::AdTestFixture {
 protected:
  void SetUp() override { wintest::requireDisplay(); }
  // This body runs before the base fixture's parts are destroyed, so the window goes while the
  // engine it was opened on still exists.
  ~RewardedVideoInAWindow() override {
    AdManager::Shutdown();
    window.reset();
  }

  void open(int width, int height) {
    const eng::platform::WindowOptions o = wintest::gameWindowOptions(width, height);
    std::string error;
    window = eng::platform::GameWindow::open(t.engine(), o, error);
    ASSERT_TRUE(window) << error;
    t.world().time().targetFrameRate = 10;
  }

  // Draws up to 3000 frames with at least 1 ms between them, so giving up takes three seconds or
  // more. The condition is asked before each frame and once more at the end, so it must be free of
  // side effects.
  template <typename F>
  bool frameUntil(F done) {
    for (int i = 0; i < 3000 && !done(); ++i) {
      window->frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  // Shows a rewarded video and lets its count-down end; the answers the game hears.
  eng::ads::AdOverlay* showFinishedVideo(std::vector<bool>& answers) {
    MaxMediation::InjectDependency(t.world(), eng::ads::createWindowedAdNetwork(t.world()));
    if (!frameUntil([] { return AdManager::Instance().CanShowRewardVideo(); })) return nullptr;
    auto* overlay = t.world().findComponent<eng::ads::AdOverlay>();
    if (!overlay) return nullptr;
    // The callback holds a reference to the caller's vector, which must outlive the answer.
    AdManager::Instance().ShowRewardVideo("", [&answers](bool r) { answers.push_back(r); });
    if (!frameUntil([&] { return overlay->showing(); })) return nullptr;
    // Steps 0.2 s past the time left, so with 5 s remaining it steps 5.2 s and rounding cannot
    // leave the count-down unfinished.
    t.stepSeconds(overlay->secondsLeft() + 0.2);
    return overlay;
  }

  std::unique_ptr<eng::platform::GameWindow> window;
};

TEST_F(RewardedVideoInAWindow, AScriptedTapOnTheCloseButtonEndsTheVideoAndPaysOnce) {
  ASSERT_NO_FATAL_FAILURE(open(720, 1280));
  std::vector<bool> answers;
  auto* overlay = showFinishedVideo(answers);
  ASSERT_TRUE(overlay);
  EXPECT_TRUE(answers.empty()) << "the video waits for the player";
  window->script().tapObject("AdOverlay/Screen/Close");
  ASSERT_TRUE(frameUntil([&] { return !answers.empty(); }));
  EXPECT_FALSE(overlay->showing());
  // A second tap on the same button, with 30 frames for a repeated answer to arrive, tests that
  // closing cannot pay twice.
  window->script().tapObject("AdOverlay/Screen/Close");
  for (int i = 0; i < 30; ++i)
    window->frame();
  EXPECT_EQ(answers, std::vector<bool>{true}) << "paid once";
}

TEST_F(RewardedVideoInAWindow, AClickOnTheCloseButtonOfABoxedPictureEndsTheVideo) {
  ASSERT_NO_FATAL_FAILURE(open(1280, 720));
  std::vector<bool> answers;
  auto* overlay = showFinishedVideo(answers);
  ASSERT_TRUE(overlay);
  window->frame();
  const auto at = window->ui().locate("AdOverlay/Screen/Close");
  ASSERT_TRUE(at);
  // The button's picture point as the window's pixel: through the box, y from the top.
  const eng::PictureBox box = window->renderer().device()->pictureBox();
  const int pictureHeight = window->renderer().screenHeight();
  SDL_Window* sdlWindow = nullptr;
  // The SDL window is found by trying ids 1 to 63.
  for (Uint32 id = 1; id < 64 && !sdlWindow; ++id)
    sdlWindow = SDL_GetWindowFromID(id);
  ASSERT_TRUE(sdlWindow);
  for (bool down : {true, false}) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(sdlWindow);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // The box's corner is added and y is flipped: with the box at (370, 0) and a picture 720 high,
    // picture point (500, 700) becomes window pixel (870, 20).
    e.button.x = box.x + static_cast<int>(at->x);
    e.button.y = box.y + pictureHeight - static_cast<int>(at->y);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    // Press and release each get a frame of their own.
    window->frame();
  }
  ASSERT_TRUE(frameUntil([&] { return !answers.empty(); }));
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(overlay->showing());
}

}  // namespace
