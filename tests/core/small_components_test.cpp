// The small scene components: the animation-event receiver, the blinker, the frame-rate
// readout and the notice popup with its spinner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AnimationEvent.h"
#include "core/AutoOnOff.h"
#include "core/NoticeManager.h"
#include "core/NullAudioDevice.h"
#include "core/ShowFPS.h"
#include "core/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"

namespace {

// Tests the small components as plain calculations where no scene is needed, as with the smoothed
// frame rate and the spinner angle, and otherwise inside a test engine. The scene tests create
// objects, set the component's fields, step the engine and read back active flags, label text,
// rotation or recorded clips. Each scene test has an engine of its own, so a changed time scale or
// device language does not reach the next one.
TEST(ShowFPSRate, SettlesOnTheSteadyRate) {
  struct Case {
    float frameTime;
    int shown;
  };
  // The float smoothing at 50 fps settles just below 0.02; it still shows 50.
  const Case cases[] = {{0.02f, 50}, {1.0f / 60, 60}, {1.0f / 30, 30}, {0.1f, 10}};
  for (const Case& c : cases) {
    // A new readout for each rate, so no smoothed time from the previous case is carried over. The
    // 2000 frames give the smoothing time to settle.
    core::ShowFPS fps;
    for (int i = 0; i < 2000; ++i)
      fps.AddFrame(c.frameTime);
    EXPECT_EQ(fps.Rate(), c.shown) << c.frameTime;
  }
}

// A rate of 0 stands for no frames yet. If the zero frames were averaged in, alternating them with
// 0.02 would pull the smoothed time towards 0.01 and the reading towards 100 instead of 50.
TEST(ShowFPSRate, FramesOfNoTimeAreLeftOut) {
  core::ShowFPS fps;
  EXPECT_EQ(fps.Rate(), 0);
  fps.AddFrame(0);
  fps.AddFrame(-0.5f);
  EXPECT_EQ(fps.deltaTime, 0);
  for (int i = 0; i < 2000; ++i) {
    fps.AddFrame(0.02f);
    fps.AddFrame(0);
  }
  EXPECT_EQ(fps.Rate(), 50);
}

class SmallSceneComponentsTest : public ::testing::Test {
 protected:
  eng::World& world() { return te.world(); }
  eng::testing::TestEngine te{5};
};

TEST_F(SmallSceneComponentsTest, TheReadoutIsGreenAndShowsTheRealRateWhilePaused) {
  eng::GameObject& o = world().createObject("FPS");
  auto& label = o.addComponent<eng::ui::Label>();
  auto& fps = o.addComponent<core::ShowFPS>();
  fps.text = &label;
  // With the time scale at 0 the scaled frame time is 0, so only the unscaled time can give a
  // rate. The 600 steps let the smoothing settle before the label is read.
  world().setTimeScale(0);
  te.step(600);
  world().setTimeScale(1);
  EXPECT_EQ(label.color(), (eng::Color{0, 1, 0, 1}));
  const int real = static_cast<int>(std::lround(1.0 / world().time().unscaledDeltaTime));
  EXPECT_EQ(label.text(), std::to_string(real));
}

TEST_F(SmallSceneComponentsTest, TheBlinkerFlipsItsTargetAndStopsWhenSwitchedOff) {
  eng::GameObject& target = world().createObject("Target");
  target.setActive(false);
  eng::GameObject& o = world().createObject("Blinker");
  // The object stays inactive until the target and the period are set, so the component starts
  // with both in place. Starting switches the target on at once, and each further 0.5 s flips it.
  o.setActive(false);
  auto& blink = o.addComponent<core::AutoOnOff>();
  blink.obj_Target = &target;
  blink.loopTime = 0.5f;
  o.setActive(true);
  EXPECT_TRUE(target.activeSelf());
  std::vector<bool> seen;
  for (int i = 0; i < 4; ++i) {
    te.stepSeconds(0.5);
    seen.push_back(target.activeSelf());
  }
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
  o.setActive(false);
  te.stepSeconds(2);
  EXPECT_TRUE(target.activeSelf());
}

TEST_F(SmallSceneComponentsTest, AnimationEventsPlayAndSwitchOff) {
  core::NullAudioDevice device;
  // The manager is created first because the event receiver's clips are expected on this device.
  world().createObject("SoundManager").addComponent<core::SoundManager>(&device);
  eng::GameObject& o = world().createObject("Effect");
  auto& events = o.addComponent<core::AnimationEvent>();
  events.Play("named_common_dead");
  events.Play(core::AnimationEvent::kSoftClip);
  ASSERT_EQ(device.played().size(), 2u);
  EXPECT_EQ(device.played()[0].clip, "named_common_dead");
  EXPECT_EQ(device.played()[1].clip, core::AnimationEvent::kSoftClip);
  EXPECT_FLOAT_EQ(device.played()[1].volume, 0.5f);
  EXPECT_NE(device.played()[0].volume, 0.5f);
  events.Deactive();
  EXPECT_FALSE(o.activeSelf());
}

TEST_F(SmallSceneComponentsTest, TheNoticeRunsItsCallbackAndStopsTheSpinner) {
  core::NoticeManager& notice = core::NoticeManager::Instance(world());
  EXPECT_EQ(&core::NoticeManager::Instance(world()), &notice);
  ASSERT_NE(world().find("NoticeManager"), nullptr);
  eng::GameObject& popup = world().createObject("Popup");
  eng::GameObject& loading = world().createObject("Loading");
  eng::GameObject& icon = world().createObject("Icon");
  // A start angle other than 0 shows that the spinner turns on from where the icon stood. After
  // OffNotice the icon keeps the angle it had reached and is not turned back to 30.
  icon.transform().setLocalRotation(30);
  loading.setActive(false);
  notice.popup = &popup;
  notice.loading = &loading;
  notice.loadingIcon = &icon;
  int ended = 0;
  notice.OnNotice([&ended] { ++ended; });
  EXPECT_EQ(notice.languageKey, "en");
  notice.OnLoading();
  EXPECT_TRUE(loading.activeSelf());
  te.step(30);
  EXPECT_GT(icon.transform().localRotation(), 30);
  notice.OffNotice();
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(popup.activeSelf());
  EXPECT_FALSE(loading.activeSelf());
  const float stopped = icon.transform().localRotation();
  te.step(30);
  EXPECT_EQ(icon.transform().localRotation(), stopped);
}

// One turn in 2.5 s is 144 degrees a second. After 1.25 s that adds 180 to the starting 30, giving
// 210; after 3.125 s it is 450, which wraps to 90.
TEST(NoticeSpinner, TurnsOnceEveryTwoAndAHalfSecondsFromWhereItStood) {
  EXPECT_FLOAT_EQ(core::NoticeManager::SpinAngle(30, 0), 30);
  EXPECT_FLOAT_EQ(core::NoticeManager::SpinAngle(30, 1.25), 210);
  EXPECT_NEAR(core::NoticeManager::SpinAngle(0, 2.5), 0, 1e-3);
  EXPECT_FLOAT_EQ(core::NoticeManager::SpinAngle(0, 3.125), 90);
}

TEST_F(SmallSceneComponentsTest, KoreanDevicesGetTheKoreanKey) {
  // Set before the notice is opened, because the key is expected right after OnNotice. The device
  // code "ko" becomes the key "kr", so the two are not interchangeable.
  world().device().language = "ko";
  core::NoticeManager& notice = core::NoticeManager::Instance(world());
  notice.OnNotice(nullptr);
  EXPECT_EQ(notice.languageKey, "kr");
  notice.OffNotice();  // no callback: nothing to run
}

}  // namespace
