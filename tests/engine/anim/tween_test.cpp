/*
 * Starts tweens on an object and steps the engine frame by frame, checking the value part way, at
 * the end and after it. Expected values follow from counting frames of 1/60 s, halved where the
 * time scale is 0.5. The handle that a tween returns is used to stop it and to ask whether it
 * still runs.
 */
#include <gtest/gtest.h>

#include "AnimScene.h"
#include "engine/anim/Tween.h"

namespace {

using eng::Vec3;
using testutil::AnimScene;
namespace tween = eng::tween;

constexpr float kFrame = 1.0f / 60;

class Tweens : public AnimScene {
 protected:
  // Can be initialised here because the base fixture, and with it the engine, is built first.
  eng::GameObject& icon = world().createObject("Icon");
};

TEST_F(Tweens, MovesOverItsDurationWithItsEasingAndCompletesOnce) {
  int done = 0;
  icon.transform().setLocalPosition({1, 0, 0});
  tween::localPosition(icon, {3, 0, 0}, 0.5f,
                       eng::TweenOptions().withEasing(eng::ease::inQuad).whenDone([&] { ++done; }));
  // 15 frames are 0.25 s of 0.5 s; squared, 0.5 becomes 0.25, so x is 1 + 2 * 0.25 = 1.5.
  te.step(15);  // half way: eased progress 0.25
  EXPECT_NEAR(icon.transform().localPosition().x, 1.5f, 1e-4f);
  te.step(15);
  EXPECT_EQ(icon.transform().localPosition().x, 3);
  EXPECT_EQ(done, 1);
  te.step(10);
  EXPECT_EQ(done, 1);
}

TEST_F(Tweens, ScaledTweensFreezeAtTimeScaleZeroAndRealOnesRunOn) {
  auto& other = world().createObject("Other");
  tween::localScale(icon, {2, 2, 2}, 1);
  tween::localRotation(other, 90, 1, eng::TweenOptions().inRealTime());
  world().setTimeScale(0);
  te.step(30);
  EXPECT_EQ(icon.transform().localScale(), Vec3::one());
  // 30 real frames are half of the one second, hence half of 90 degrees.
  EXPECT_NEAR(other.transform().localRotation(), 45, 1e-3f);
}

TEST_F(Tweens, TheDelayRunsInTheTweensOwnTimeBase) {
  world().setTimeScale(0.5f);
  tween::localPosition(icon, {1, 0, 0}, 1,
                       eng::TweenOptions().withDelay(0.5f));  // scaled: waits 60 frames
  auto& ui = world().createObject("Ui");
  tween::localPosition(ui, {1, 0, 0}, 1,
                       eng::TweenOptions().inRealTime().withDelay(0.5f));  // 30 frames
  te.step(30);
  EXPECT_EQ(icon.transform().localPosition().x, 0);
  EXPECT_EQ(ui.transform().localPosition().x, 0);
  // Frame 45 is 15 frames past the ui delay: 15 / 60 = 0.25, give or take one frame.
  te.step(15);
  EXPECT_NEAR(ui.transform().localPosition().x, 0.25f, kFrame);
  icon.transform().setLocalPosition({-1, 0, 0});  // the start is taken when the delay ends
  te.step(15);
  EXPECT_EQ(icon.transform().localPosition().x, -1);
  // 60 frames at scale 0.5 are 0.5 s, half way from -1 to 1, so 0. Had the start been taken at
  // creation, x would be about 0.5.
  te.step(60);  // half of one scaled second
  EXPECT_NEAR(icon.transform().localPosition().x, 0, 2 * kFrame);
}

TEST_F(Tweens, ZeroDurationJumpsToTheEnd) {
  bool done = false;
  tween::localPosition(icon, {4, 0, 0}, 0, eng::TweenOptions().whenDone([&] { done = true; }));
  EXPECT_EQ(icon.transform().localPosition().x, 4) << "at once without a delay";
  EXPECT_TRUE(done);
  // A negative duration acts like zero, but the delay still counts: 0.1 s is 6 frames, so the jump
  // has happened after 7.
  auto h = tween::localPosition(icon, {7, 0, 0}, -1, eng::TweenOptions().withDelay(0.1f));
  EXPECT_TRUE(h.running());
  te.step(7);
  EXPECT_EQ(icon.transform().localPosition().x, 7);
  EXPECT_FALSE(h.running());
}

TEST_F(Tweens, StoppingLeavesTheValueAndSkipsCompletion) {
  bool done = false;
  auto h =
      tween::localPosition(icon, {6, 0, 0}, 1, eng::TweenOptions().whenDone([&] { done = true; }));
  te.step(30);
  h.stop();
  const float x = icon.transform().localPosition().x;
  // One frame moves x by 6 / 60 = 0.1, so the tolerance allows for one frame more or less.
  EXPECT_NEAR(x, 3, 0.11f);
  te.step(60);
  EXPECT_EQ(icon.transform().localPosition().x, x);
  EXPECT_FALSE(done);
  EXPECT_FALSE(h.running());
  h.stop();  // again: harmless

  auto g = tween::localPosition(icon, {0, 0, 0}, 1);
  icon.setActive(false);  // switching the object off stops its tweens
  icon.setActive(true);
  te.step(60);
  EXPECT_FALSE(g.running());
}

TEST_F(Tweens, ColourNeedsAColouredComponent) {
  auto& sprite = icon.addComponent<testutil::FakeSprite>();
  sprite.color = {1, 1, 1, 1};
  tween::color(icon, {1, 1, 1, 0}, 0.5f);
  te.step(15);
  EXPECT_NEAR(sprite.color.a, 0.5f, 1e-4f);
  te.step(15);
  EXPECT_EQ(sprite.color.a, 0);

  auto& bare = world().createObject("Bare");
  // With nothing to colour, the call logs the reason and returns a handle that is not running.
  EXPECT_FALSE(tween::color(bare, {}, 1).running());
  EXPECT_TRUE(te.logs().contains("\"Bare\": a colour tween needs a component with a colour"));
}

}  // namespace
