// The ad road as a build with a window runs it: the network of this build with its overlay, the
// shipped settings and outcomes, and the player closing the video with a tap.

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
#include "helpers/AdTestFixture.h"
#include "quorvex.platform.advertisement/ThirdPartyMediation/quorvex.platform.advertisement.maxmediation/Runtime/MaxMediation.h"

namespace {

using namespace Quorvex::Platform::Advertisement;

// Plays a rewarded video through a headless window: MaxMediation is handed the windowed network,
// AdManager says when a video can be shown, and the answer comes back through the callback after a
// scripted tap on the overlay's Close object. The constructor opens the window on the harness
// engine before the test body runs. The destructor shuts the AdManager singleton down so that its
// state doesn't reach the next test.
class AdRoadInAWindow : public testutil::AdTestFixture {
 protected:
  AdRoadInAWindow() {
    eng::platform::WindowOptions o;
    o.headless = true;
    o.width = 360;
    o.height = 640;
    std::string error;
    window = eng::platform::GameWindow::open(t.engine(), o, error);
    EXPECT_TRUE(window) << error;
    t.world().time().targetFrameRate = 10;
  }
  ~AdRoadInAWindow() override { AdManager::Shutdown(); }

  // Gives up after 3000 steps. The 1 ms sleep lets real time pass between steps, and the last
  // done() call also counts a condition met by the final step.
  template <typename F>
  bool stepUntil(F done) {
    for (int i = 0; i < 3000 && !done(); ++i) {
      t.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  std::unique_ptr<eng::platform::GameWindow> window;
};

TEST_F(AdRoadInAWindow, TheRewardIsPaidOnceThePlayerClosesTheFinishedVideo) {
  MaxMediation::InjectDependency(t.world(), eng::ads::createWindowedAdNetwork(t.world()));
  ASSERT_TRUE(stepUntil([] { return AdManager::Instance().CanShowRewardVideo(); }));
  auto* overlay = t.world().findComponent<eng::ads::AdOverlay>();
  ASSERT_TRUE(overlay);

  std::vector<bool> answers;
  AdManager::Instance().ShowRewardVideo("", [&](bool r) { answers.push_back(r); });
  ASSERT_TRUE(stepUntil([&] { return overlay->showing(); }));
  // Runs 0.2 s past the end, so that only the player's tap is outstanding.
  t.stepSeconds(overlay->secondsLeft() + 0.2);
  EXPECT_TRUE(answers.empty()) << "the video waits for the player";
  window->script().tapObject("AdOverlay/Screen/Close");
  ASSERT_TRUE(stepUntil([&] { return !answers.empty(); }));
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(overlay->showing());
}

}  // namespace
