/*
 * Exercises the physics world as a whole: the outlines it hands to a debug drawer, the way from a
 * hit collider to components further up its object's parents, and its lifetime beside the world's.
 * The last test makes objects first, adds the physics later and destroys it before them, so
 * components must work with and without a simulation.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/core/Layers.h"

namespace {

using eng::Vec2;

// A layer the engine leaves unnamed.
constexpr int kEnemyLayer = 9;

// Records what drawDebug hands over so the test can inspect it afterwards. The points are copied
// because a span does not own them.
struct Outlines : eng::PhysicsDebugDraw {
  std::vector<std::vector<Vec2>> polygons;
  std::vector<std::pair<Vec2, float>> circles;
  int triggers = 0;
  void drawPolygon(std::span<const Vec2> points, bool trigger) override {
    polygons.emplace_back(points.begin(), points.end());
    // A bool adds as 0 or 1, so this counts the triggers among both kinds of shape.
    triggers += trigger;
  }
  void drawCircle(Vec2 center, float radius, bool trigger) override {
    circles.emplace_back(center, radius);
    triggers += trigger;
  }
};

class PhysicsWorldTest : public testutil::PhysicsScene {};

TEST_F(PhysicsWorldTest, DebugOutlinesAreOffByDefaultAndInWorldUnits) {
  EXPECT_FALSE(physics.debugDrawEnabled());
  wall("Wall", {2, 1}, {2, 4});
  auto& ball = world().createObject("Ball");
  ball.transform().setPosition(Vec2{-1, 0});
  ball.addComponent<eng::CircleCollider>(0.5f).setTrigger(true);
  auto& off = wall("Off", {9, 9}, {1, 1});
  col(off).setEnabled(false);

  physics.setDebugDrawEnabled(true);
  Outlines out;
  physics.drawDebug(out);
  ASSERT_EQ(out.polygons.size(), 1u) << "disabled colliders are not drawn";
  ASSERT_EQ(out.polygons[0].size(), 4u);
  float minX = 99, maxY = -99;
  for (Vec2 p : out.polygons[0]) {
    minX = std::min(minX, p.x);
    maxY = std::max(maxY, p.y);
  }
  // The wall is centred on (2, 1) with size 2 by 4, so its left edge is at 1 and its top at 3.
  EXPECT_FLOAT_EQ(minX, 1);
  EXPECT_FLOAT_EQ(maxY, 3);
  ASSERT_EQ(out.circles.size(), 1u);
  EXPECT_EQ(out.circles[0].first, (Vec2{-1, 0}));
  EXPECT_FLOAT_EQ(out.circles[0].second, 0.5f);
  EXPECT_EQ(out.triggers, 1);
}

TEST_F(PhysicsWorldTest, AHitMapsToTheFighterOnItsObjectOrAnAncestor) {
  struct Fighter : eng::Component {};
  auto& monster = world().createObject("Monster");
  monster.setLayer(kEnemyLayer);
  auto& fighter = monster.addComponent<Fighter>();
  auto& bodyPart = world().createObject("Torso", &monster);
  bodyPart.setLayer(kEnemyLayer);
  bodyPart.transform().setLocalPosition({3, 0, 0});
  bodyPart.addComponent<eng::BoxCollider>();
  const auto hit = physics.raycast({0, 0}, {1, 0}, 10, eng::layers::mask(kEnemyLayer));
  ASSERT_TRUE(hit);
  // The collider sits on the torso and the Fighter on its parent, so the search must climb one
  // level.
  EXPECT_EQ(hit->collider->componentInParents<Fighter>(), &fighter);
  EXPECT_EQ(hit->collider->componentInParents<eng::RigidBody>(), nullptr);
}

TEST(PhysicsWorldAdoption, ObjectsMadeBeforeThePhysicsJoinItAndItCanGoFirst) {
  eng::testing::TestEngine te;
  eng::GameObject& ball = te.world().createObject("Ball");
  ball.addComponent<eng::RigidBody>().setVelocity({1, 0});
  ball.addComponent<eng::CircleCollider>();
  {
    eng::PhysicsWorld physics(te.engine());
    physics.setGravity({0, 0});
    // The ball is found before any step: the new physics takes in existing colliders by itself.
    EXPECT_EQ(physics.overlapCircle({0, 0}, 0.1f).size(), 1u);
    te.step(60);
    EXPECT_NEAR(ball.transform().position().x, 1, 1e-4f);
  }
  // The inner block has ended and destroyed the physics, and the world must not keep a pointer to
  // it.
  EXPECT_EQ(te.world().physics(), nullptr);
  te.step(10);  // the components carry on without a simulation
  ball.getComponent<eng::RigidBody>()->setVelocity({2, 0});
  te.world().destroy(ball);
  te.step(1);
}

}  // namespace
