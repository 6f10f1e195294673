// Orthographic camera conversions between world units and screen pixels.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"

namespace eng {
namespace {

struct CameraFixture : ::testing::Test {
  testing::TestEngine t;
  Camera* cam = nullptr;
  void SetUp() override {
    GameObject& o = t.world().createObject("Main Camera");
    o.setTag(Camera::kMainTag);
    o.transform().setPosition({1, 2, -10});
    cam = &o.addComponent<Camera>();
    cam->setOrthographicSize(6.4f);
    cam->setScreenSize(720, 1280);
  }
};

TEST_F(CameraFixture, WorldAndScreenPointsMapBothWays) {
  // The camera's centre is the screen's centre; one unit is 100 pixels (1280 / 12.8).
  const Vec3 c = cam->worldToScreenPoint({1, 2, 0});
  EXPECT_FLOAT_EQ(c.x, 360);
  EXPECT_FLOAT_EQ(c.y, 640);
  EXPECT_FLOAT_EQ(c.z, 10);  // depth in front of the camera
  const Vec3 corner = cam->worldToScreenPoint({1 - 3.6f, 2 - 6.4f, 0});
  EXPECT_NEAR(corner.x, 0, 1e-3);
  EXPECT_NEAR(corner.y, 0, 1e-3);
  const Vec3 w = cam->screenToWorldPoint({720, 1280, 10});
  EXPECT_NEAR(w.x, 4.6f, 1e-4);
  EXPECT_NEAR(w.y, 8.4f, 1e-4);
  EXPECT_NEAR(w.z, 0, 1e-5);  // the depth given is kept
  for (const Vec3 p : {Vec3{0, 0, 0}, Vec3{-3.3f, 7.25f, 2}, Vec3{10, -10, 5}}) {
    const Vec3 back = cam->screenToWorldPoint(cam->worldToScreenPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
    EXPECT_NEAR(back.z, p.z, 1e-4);
  }
}

TEST_F(CameraFixture, ViewportAndAspectFollowTheScreen) {
  cam->setScreenSize(1000, 1000);  // a square screen widens the view
  float l, b, r, top;
  cam->worldBounds(l, b, r, top);
  EXPECT_FLOAT_EQ(r - l, 12.8f);
  cam->setViewport({0.5f, 0, 0.5f, 1});
  EXPECT_EQ(cam->pixelWidth(), 500);
  EXPECT_FLOAT_EQ(cam->worldToScreenPoint({1, 2, 0}).x, 750);
  cam->setTargetTexture("preview", 256, 128);  // a texture target sets its own size
  cam->setViewport({0, 0, 1, 1});
  EXPECT_FLOAT_EQ(cam->aspect(), 2);
}

TEST_F(CameraFixture, MainIsTheFirstEnabledTaggedCameraAndAllSortsByDepth) {
  EXPECT_EQ(Camera::main(t.world()), cam);
  GameObject& other = t.world().createObject("Other");
  auto& second = other.addComponent<Camera>();
  second.setDepth(-1);
  auto all = Camera::all(t.world());
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], &second);
  cam->setEnabled(false);
  EXPECT_EQ(Camera::main(t.world()), nullptr);
}

}  // namespace
}  // namespace eng
