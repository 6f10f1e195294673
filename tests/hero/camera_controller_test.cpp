/*
 * Shakes, glides and zooms of the battle camera are run on a stepped clock and compared with exact
 * resting places. Each test starts one or more motions on the controller, lets frames or seconds
 * pass, and reads the camera back. What links the tests is the rest point, originPosInFloor: a
 * glide moves it, and a finished shake must leave the camera exactly on it.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "hero/CameraController.h"

namespace {

using eng::Vec3;

class CameraControllerTest : public ::testing::Test {
 protected:
  static constexpr Vec3 kStart{0, 1.5f, -100};

  void SetUp() override {
    gm = &te.world().createObject("GameManager").addComponent<core::GameManager>();
    eng::GameObject& o = te.world().createObject("BattleCamera");
    o.transform().setPosition(kStart);
    camera = &o.addComponent<eng::Camera>();
    controller = &o.addComponent<hero::CameraController>();
    controller->cam = camera;
  }
  Vec3 position() const { return camera->transform().position(); }

  eng::testing::TestEngine te{3};
  core::GameManager* gm = nullptr;
  eng::Camera* camera = nullptr;
  hero::CameraController* controller = nullptr;
};

TEST_F(CameraControllerTest, AShakeMovesAroundTheRestPointAndEndsOnIt) {
  controller->Shake(0.3f, 0.5f);
  bool moved = false;
  for (int i = 0; i < 20; ++i) {
    te.step();
    const Vec3 p = position();
    // The first argument of Shake bounds the distance from the rest point; the small extra allows
    // for float rounding.
    EXPECT_LE(eng::Vec3::distance(p, kStart), 0.3f + 1e-4f);
    EXPECT_FLOAT_EQ(p.z, kStart.z);
    moved = moved || p != kStart;
  }
  EXPECT_TRUE(moved);
  te.step(20);
  EXPECT_FALSE(controller->isShaking());
  EXPECT_EQ(position(), kStart);
}

TEST_F(CameraControllerTest, AShakeDuringAGlideEndsOnTheGlideTarget) {
  controller->Move({2, 5.34f, 7});
  te.step(30);
  // An accepted shake cuts the glide short. One second later the camera is already at the target
  // height, which the glide alone reaches only after about five seconds.
  controller->Shake(0.06f, 0.5f);
  te.stepSeconds(1);
  EXPECT_EQ(position(), (Vec3{0, 5.34f, -100}));
  EXPECT_EQ(controller->originPosInFloor, (Vec3{0, 5.34f, -100}));
}

TEST_F(CameraControllerTest, AGlideIgnoresXAndZAndEndsExactlyOnTarget) {
  controller->Move({2, 5.34f, 3});
  te.stepSeconds(2.5);
  EXPECT_GT(position().y, kStart.y);
  EXPECT_LT(position().y, 5.34f);
  te.stepSeconds(2.6);
  EXPECT_EQ(position(), (Vec3{0, 5.34f, -100}));
}

TEST_F(CameraControllerTest, AtTimeScaleZeroAShakeHoldsUntilTimeRunsAgain) {
  controller->Shake(0.3f, 0.5f);
  te.step(3);
  te.world().setTimeScale(0);
  // One frame runs at scale zero before the position is noted, so the 120 frames after it are
  // compared with a camera that is already held.
  te.step();
  const Vec3 held = position();
  te.step(120);
  EXPECT_EQ(position(), held);
  EXPECT_TRUE(controller->isShaking());
  te.world().setTimeScale(1);
  te.stepSeconds(0.6);
  EXPECT_FALSE(controller->isShaking());
  EXPECT_EQ(position(), kStart);
}

TEST_F(CameraControllerTest, WithVibeOffNothingShakesAndAGlideGoesOn) {
  te.prefs().setBool(std::string(core::keys::Vibe.name), false);
  controller->Move({0, 4, 0});
  te.step(10);
  // With the setting off the shake is refused outright, so unlike an accepted one it does not end
  // the glide, which still needs its full time.
  controller->Shake(0.3f, 0.5f);
  EXPECT_FALSE(controller->isShaking());
  te.stepSeconds(5.1);
  EXPECT_EQ(position(), (Vec3{0, 4, -100}));
}

TEST_F(CameraControllerTest, InPvPTheRestHeightIsLowEvenThoughTheCameraGoesToItsStart) {
  controller->Move({0, 9, 0});
  te.step(10);
  gm->isPvPMode = true;
  controller->Initialize();
  // The camera's position and its rest height differ on purpose here: Initialize drops the
  // unfinished glide and returns to the start, but PvP sets its own rest height.
  EXPECT_EQ(position(), kStart);
  EXPECT_FLOAT_EQ(controller->originPosInFloor.y, hero::CameraController::kPvPRestHeight);
}

TEST_F(CameraControllerTest, GameStartPutsTheCameraBackAtItsStart) {
  controller->Move({0, 9, 0});
  te.stepSeconds(5.1);
  gm->event_GameStart.raise();
  EXPECT_EQ(position(), kStart);
  EXPECT_EQ(controller->originPosInFloor, kStart);
}

TEST_F(CameraControllerTest, TheZoomEasesAndEndsExactlyAfterOneSecond) {
  camera->setOrthographicSize(6);
  controller->SetSize(4, 0);
  te.stepSeconds(0.5);
  EXPECT_LT(camera->orthographicSize(), 6);
  EXPECT_GT(camera->orthographicSize(), 4);
  // Together 1.05 s, just past the one-second zoom, so the size must be exactly 4 and not merely
  // close.
  te.stepSeconds(0.55);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 4);
}

}  // namespace
