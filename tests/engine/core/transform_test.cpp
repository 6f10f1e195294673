#include <gtest/gtest.h>

#include "engine/testing/Harness.h"

namespace {

constexpr float kTol = 1e-4f;

TEST(Transform, RotationScaleAndDirectionsComposeDownTheTree) {
  eng::testing::TestEngine t;
  auto& parent = t.world().createObject("parent");
  parent.transform().setPosition(eng::Vec3{1, 1, 5});
  parent.transform().setLocalRotation(90);
  auto& child = t.world().createObject("child", &parent);
  child.transform().setLocalPosition({2, 0, 1});
  const eng::Vec3 p = child.transform().position();
  EXPECT_NEAR(p.x, 1, kTol);
  EXPECT_NEAR(p.y, 3, kTol) << "local +x points along the parent's up after a 90 degree turn";
  EXPECT_NEAR(p.z, 6, kTol);
  EXPECT_NEAR(child.transform().right().y, 1, kTol);
  EXPECT_NEAR(child.transform().up().x, -1, kTol);
  EXPECT_NEAR(child.transform().rotation(), 90, kTol);

  child.transform().setPosition(eng::Vec3{0, 0, 0});
  EXPECT_NEAR(child.transform().position().x, 0, kTol);
  EXPECT_NEAR(child.transform().position().y, 0, kTol);

  parent.transform().setLocalRotation(0);
  parent.transform().setLocalScale({-1, 1, 1});  // a flip
  child.transform().setLocalPosition({2, 0, 0});
  EXPECT_NEAR(child.transform().position().x, -1, kTol);
  EXPECT_NEAR(child.transform().lossyScale().x, -1, kTol);
  const eng::Vec3 back = child.transform().inverseTransformPoint(child.transform().position());
  EXPECT_NEAR(back.x, 0, kTol);
}

}  // namespace
