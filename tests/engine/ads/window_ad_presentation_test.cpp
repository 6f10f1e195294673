// The window's ad overlay, driven headless: a real offscreen renderer, the UI and scripted taps.
#include "engine/ads/WindowAdPresentation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/AdOverlay.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/ads/helpers/AdEventRecorder.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace eng::ads;
using eng::ads::testing::instant;
using eng::ads::testing::Recorder;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

constexpr const char* kClose = "AdOverlay/Screen/Close";

// What a presentation's close callback was given, and on which thread.
struct CloseNote {
  int calls = 0;
  bool watchedToEnd = false;
  bool onMainThread = false;
};

class WindowAd : public ::testing::Test {
 protected:
  // A small surface keeps the many rendered frames cheap.
  explicit WindowAd(int width = 360, int height = 640) {
    eng::platform::WindowOptions o;
    o.headless = true;
    o.width = width;
    o.height = height;
    std::string error;
    window = eng::platform::GameWindow::open(t.engine(), o, error);
    EXPECT_TRUE(window) << error;
    // Tenths of a second a frame: the count-downs take few rendered frames.
    t.world().time().targetFrameRate = 10;
    presentation = WindowAdPresentation::create(t.world());
    overlay = t.world().findComponent<AdOverlay>(true);
  }

  // Runs frames until `done` holds; the network's thread gets real time between them.
  bool stepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 3000 && !done(); ++i) {
      t.step();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }
  void tapClose() {
    window->script().tapObject(kClose);
    t.step(2);  // press, then release
  }
  std::string text(const char* name) {
    const eng::GameObject* o = t.world().find(std::string("AdOverlay/Screen/Card/") + name);
    const auto* l = o ? o->getComponent<eng::ui::Label>() : nullptr;
    return l ? l->text() : "<none>";
  }
  bool screenShown() {
    const eng::GameObject* s = t.world().find("AdOverlay/Screen");
    return s && s->activeSelf();
  }
  bool closeUsable() {
    const eng::GameObject* o = t.world().find(kClose);
    const auto* b = o ? o->getComponent<eng::ui::Button>() : nullptr;
    return b && b->interactable();
  }
  // The next frame as a picture (also left in the temporary folder to look at).
  std::optional<eng::Image> screenshot(const char* file) {
    const fs::path shot = fs::temp_directory_path() / file;
    fs::remove(shot);
    window->renderer().requestScreenshot(shot);
    t.step();
    if (!window->renderer().lastScreenshotWritten()) return std::nullopt;
    return eng::Image::loadPng(shot);
  }
  // Presents from another thread, as the network does.
  void presentOffThread(AdFormat format, double seconds, CloseNote& note) {
    const auto main = std::this_thread::get_id();
    std::thread([&, main] {
      presentation->present(format, seconds, [&note, main](bool watched) {
        ++note.calls;
        note.watchedToEnd = watched;
        note.onMainThread = std::this_thread::get_id() == main;
      });
    }).join();
  }

  eng::testing::TestEngine t;
  std::unique_ptr<eng::platform::GameWindow> window;
  std::shared_ptr<WindowAdPresentation> presentation;
  AdOverlay* overlay = nullptr;
};

TEST_F(WindowAd, ARewardedVideoCountsDownClosesOnlyAtTheEndAndTellsTheListenerInOrder) {
  SimulatedAdOutcomes o = instant();
  o.rewarded.showSeconds = 3;
  Recorder rec;
  SimulatedAdNetwork net(o, presentation);
  net.setListener(&rec);
  net.loadRewardedAd("r");
  net.waitIdle();
  ASSERT_TRUE(overlay);
  EXPECT_FALSE(screenShown()) << "nothing on screen before a show";

  net.showRewardedAd("r");
  ASSERT_TRUE(stepUntil([&] { return overlay->showing(); }));
  EXPECT_TRUE(screenShown());
  EXPECT_EQ(overlay->format(), AdFormat::Rewarded);
  EXPECT_EQ(text("Kind"), "Rewarded video");
  EXPECT_EQ(text("CountDown"), "Reward in 3 s");
  EXPECT_FALSE(closeUsable());
  EXPECT_EQ(rec.lines(), (Lines{"r loaded r by Simulated", "r displayed r", "r paid r"}));

  tapClose();
  EXPECT_TRUE(overlay->showing()) << "a rewarded video cannot be closed before its end";

  // A scene load in the middle of the ad keeps it on screen.
  t.addScene(1, "Main", [](eng::World& w) { w.createObject("Lobby"); });
  t.loadSceneNow(1);
  t.stepSeconds(1.0);
  EXPECT_EQ(text("CountDown"), "Reward in 2 s");
  EXPECT_TRUE(overlay->showing());
  t.stepSeconds(2.0);
  EXPECT_EQ(text("CountDown"), "Ad finished");
  EXPECT_TRUE(closeUsable());
  EXPECT_EQ(presentation->inProgress(), 1) << "it waits for the player";

  tapClose();
  EXPECT_FALSE(overlay->showing());
  EXPECT_FALSE(screenShown());
  net.waitIdle();
  EXPECT_EQ(rec.lines(), (Lines{"r loaded r by Simulated", "r displayed r", "r paid r",
                                "r reward r", "r hidden r"}));
  EXPECT_EQ(presentation->inProgress(), 0);
  net.setListener(nullptr);
}

TEST_F(WindowAd, WhenTheCloseButtonWorksAndWhatAClosedAdCountsAs) {
  struct Case {
    const char* name;
    AdFormat format;
    double closeAfter;  // seconds on screen before the tap
    int calls;
    bool watchedToEnd;
  };
  const Case cases[] = {
      {"interstitial closed at once", AdFormat::Interstitial, 0, 1, false},
      {"interstitial closed after its time", AdFormat::Interstitial, 2.1, 1, true},
      {"rewarded tapped early", AdFormat::Rewarded, 1.0, 0, false},
      {"rewarded closed after its time", AdFormat::Rewarded, 2.1, 1, true},
      {"rewarded of no time", AdFormat::Rewarded, 0, 1, true},
  };
  for (const Case& c : cases) {
    CloseNote note;
    presentOffThread(c.format, c.format == AdFormat::Rewarded && c.closeAfter == 0 ? 0 : 2, note);
    ASSERT_TRUE(stepUntil([&] { return overlay->showing(); })) << c.name;
    EXPECT_EQ(closeUsable(), c.format == AdFormat::Interstitial || c.closeAfter == 0) << c.name;
    if (c.closeAfter > 0) t.stepSeconds(c.closeAfter);
    tapClose();
    EXPECT_EQ(note.calls, c.calls) << c.name;
    if (c.calls) {
      EXPECT_EQ(note.watchedToEnd, c.watchedToEnd) << c.name;
      EXPECT_TRUE(note.onMainThread) << c.name;
      EXPECT_FALSE(overlay->showing()) << c.name;
    } else {
      t.stepSeconds(1.5);  // run the ad out and close it for the next case
      tapClose();
      EXPECT_EQ(note.calls, 1) << c.name;
    }
    EXPECT_EQ(presentation->inProgress(), 0) << c.name;
  }
}

TEST_F(WindowAd, AdsPresentedTogetherAreShownOneAfterAnother) {
  CloseNote first, second;
  presentOffThread(AdFormat::Interstitial, 1, first);
  presentOffThread(AdFormat::Rewarded, 0, second);
  EXPECT_EQ(presentation->inProgress(), 2);
  ASSERT_TRUE(stepUntil([&] { return overlay->showing(); }));
  EXPECT_EQ(text("Kind"), "Interstitial ad");
  EXPECT_EQ(text("CountDown"), "Ad ends in 1 s");
  tapClose();
  EXPECT_EQ(first.calls, 1);
  t.step();
  EXPECT_EQ(overlay->format(), AdFormat::Rewarded);
  EXPECT_EQ(text("Kind"), "Rewarded video");
  tapClose();
  EXPECT_EQ(second.calls, 1);
  EXPECT_TRUE(second.watchedToEnd);
  EXPECT_EQ(presentation->inProgress(), 0);
}

TEST_F(WindowAd, AGoneOverlayClosesWhatIsOnScreenWhatWaitsAndWhatComesLater) {
  CloseNote shown, waiting, later;
  presentOffThread(AdFormat::Rewarded, 5, shown);
  presentOffThread(AdFormat::Rewarded, 5, waiting);
  ASSERT_TRUE(stepUntil([&] { return overlay->showing(); }));
  t.world().destroy(overlay->gameObject());
  t.world().flush();
  EXPECT_EQ(shown.calls, 1);
  EXPECT_FALSE(shown.watchedToEnd);
  EXPECT_EQ(waiting.calls, 1);
  EXPECT_FALSE(waiting.watchedToEnd);
  presentOffThread(AdFormat::Interstitial, 1, later);
  EXPECT_EQ(later.calls, 1) << "nothing is left to show it: closed at once";
  EXPECT_EQ(presentation->inProgress(), 0);
}

// The phone-sized surface, for a picture worth looking at.
class WindowAdFullSize : public WindowAd {
 protected:
  WindowAdFullSize() : WindowAd(720, 1280) {}
};

TEST_F(WindowAdFullSize, TheOverlayCoversTheGameAndCatchesItsTaps) {
  // A bright game canvas with a button in the top-left corner, below the overlay.
  eng::GameObject& game = t.world().createObject("GameCanvas");
  game.addComponent<eng::ui::Canvas>().setSortingOrder(1000);
  game.addComponent<eng::ui::RectTransform>();
  eng::GameObject& back = t.world().createObject("Back", &game);
  back.addComponent<eng::ui::RectTransform>().stretch();
  back.addComponent<eng::ui::Image>().setColor(eng::Color::white());
  eng::GameObject& gameButton = t.world().createObject("GameButton", &game);
  gameButton.addComponent<eng::ui::RectTransform>().place({0, 1}, {80, -80}, {120, 120});
  gameButton.addComponent<eng::ui::Image>();
  int gameClicks = 0;
  gameButton.addComponent<eng::ui::Button>().onClick().addListener([&] { ++gameClicks; });

  t.step();  // lays the new canvas out before a tap looks for the button
  window->script().tapObject("GameCanvas/GameButton");
  t.step(2);
  EXPECT_EQ(gameClicks, 1) << "the button works while no ad is up";

  CloseNote note;
  presentOffThread(AdFormat::Rewarded, 5, note);
  ASSERT_TRUE(stepUntil([&] { return overlay->showing(); }));
  t.stepSeconds(1.5);
  window->script().tapObject("GameCanvas/GameButton");
  t.step(2);
  EXPECT_EQ(gameClicks, 1) << "taps on the ad never reach the game";

  const auto img = screenshot("fivetowers_ad_overlay.png");
  ASSERT_TRUE(img);
  // The corner is the dark backdrop, not the white game canvas under it.
  const eng::Color corner = img->color(10, img->height() - 10);
  EXPECT_LT(corner.r + corner.g + corner.b, 0.6f);
  // The white count-down text on the card, just below the middle.
  bool anyBright = false;
  for (int y = img->height() / 2 - 60; y < img->height() / 2 && !anyBright; ++y)
    for (int x = 200; x < img->width() - 200 && !anyBright; ++x) {
      const eng::Color c = img->color(x, y);
      anyBright = c.r + c.g + c.b > 2.4f;
    }
  EXPECT_TRUE(anyBright) << "no white count-down text on the card";
  // The close button (beside its icon) is grey while it cannot be used, orange once it can.
  const eng::Color waiting = img->color(600, 84);
  EXPECT_NEAR(waiting.r, waiting.b, 0.1f);

  t.stepSeconds(4);
  const auto done = screenshot("fivetowers_ad_overlay_done.png");
  ASSERT_TRUE(done);
  const eng::Color usable = done->color(600, 84);
  EXPECT_GT(usable.r, usable.b + 0.4f);
  tapClose();
  EXPECT_EQ(note.calls, 1);
}

}  // namespace
