/*
 * Checks how local and world poses convert through a parent chain. The first test composes
 * rotation, scale and position with numbers that can be checked by hand, within a tolerance. The
 * second moves twin objects, one through moveToXY and one through setPosition, and demands equal
 * results, so a change to either path's arithmetic can fail it by one rounding step.
 */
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
  // The local offset (2, 0) turned by 90 degrees is (0, 2); added to the parent's (1, 1) it gives
  // (1, 3), and z is 5 + 1.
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
  // The parent is still at x = 1, so the flipped offset gives 1 - 2 = -1.
  child.transform().setLocalPosition({2, 0, 0});
  EXPECT_NEAR(child.transform().position().x, -1, kTol);
  EXPECT_NEAR(child.transform().lossyScale().x, -1, kTol);
  const eng::Vec3 back = child.transform().inverseTransformPoint(child.transform().position());
  EXPECT_NEAR(back.x, 0, kTol);
}

}  // namespace

namespace {

// moveToXY is position(), setPosition() and position() again in one walk up the chain: the
// same numbers to the bit, under turned, flipped and scaled parents and at the root.
TEST(Transform, MoveToXYGivesExactlyWhatSetPositionAndPositionGive) {
  struct Case {
    eng::Vec3 parentPosition;
    float parentRotation;
    eng::Vec3 parentScale;
    eng::Vec2 to;
  };
  for (const Case c : {Case{{0, 0, 0}, 0, {1, 1, 1}, {0.3f, -2.7f}},
                       {{1.1f, -2.5f, 3}, 0, {1, 1, 1}, {-2.3f, -2.49f}},
                       {{0.7f, 0.2f, 0}, 33, {1.3f, 0.9f, 1}, {4.1f, 1.7f}},
                       {{-3, 1, 0}, -90, {-1, 1, 1}, {0.1f, 0.1f}}}) {
    eng::testing::TestEngine t;
    auto& grand = t.world().createObject("grand");
    grand.transform().setLocalPosition({0.5f, -1.5f, 0});
    auto& parent = t.world().createObject("parent", &grand);
    parent.transform().setLocalPosition(c.parentPosition);
    parent.transform().setLocalRotation(c.parentRotation);
    parent.transform().setLocalScale(c.parentScale);
    auto& a = t.world().createObject("a", &parent);
    auto& b = t.world().createObject("b", &parent);
    // a and b start from the same local pose under the same parent, so any difference comes from
    // the way they are moved.
    a.transform().setLocalPosition({0.25f, 0.5f, 2});
    b.transform().setLocalPosition({0.25f, 0.5f, 2});

    const eng::Vec2 read = a.transform().moveToXY(c.to);
    // setPosition takes z too; passing the current world z limits the move to x and y, as moveToXY
    // does.
    b.transform().setPosition(eng::Vec3{c.to, b.transform().position().z});
    EXPECT_EQ(read, b.transform().position().xy());
    EXPECT_EQ(a.transform().localPosition(), b.transform().localPosition());
    // Where it stands already nothing changes.
    const eng::Vec3 before = a.transform().localPosition();
    // Converting to world and back could shift the local value by a rounding error; the exact
    // comparison rules that out.
    a.transform().moveToXY(a.transform().position().xy());
    EXPECT_EQ(a.transform().localPosition(), before);
  }
  eng::testing::TestEngine t;
  auto& root = t.world().createObject("root");
  root.transform().setLocalPosition({1, 2, 3});
  EXPECT_EQ(root.transform().moveToXY({4, 5}), (eng::Vec2{4, 5}));
  EXPECT_EQ(root.transform().localPosition(), (eng::Vec3{4, 5, 3}));
}

}  // namespace
