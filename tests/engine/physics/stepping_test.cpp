/*
 * Steps bodies through the simulation and compares their motion with values worked out by hand.
 * The tests cover time scale, forces, body settings, teleports and moves, parented objects and
 * layer changes, reading results back from both the body and its transform. Contacts are written
 * to a journal, whose lines are then counted. The last test runs a crowded scene twice from one
 * seed and compares hashes of the final state.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "PhysicsScene.h"
#include "engine/core/Layers.h"

namespace {

using eng::BodyType;
using eng::Vec2;
namespace layers = eng::layers;

constexpr float kDt = 1.0f / 60.0f;
// Two layers the engine leaves unnamed, for a hero and what it may walk through.
constexpr int kHeroLayer = 8;
constexpr int kGhostLayer = 9;

class Stepping : public testutil::PhysicsScene {};

TEST_F(Stepping, TimeScaleZeroFreezesBodiesAndSlowMotionSlowsThem) {
  auto& o = body("Runner", {0, 0}, {0.5f, 0.5f});
  rb(o).setVelocity({3, 0});
  world().setTimeScale(0);
  // At scale 0 the engine still runs 60 frames, but no simulated time passes.
  te.step(60);
  EXPECT_EQ(o.transform().position().x, 0);
  EXPECT_EQ(rb(o).velocity(), (Vec2{3, 0})) << "the velocity is kept for when time runs again";

  world().setTimeScale(0.333f);
  te.step(60);
  // One second at scale 0.333 covers 0.999 units. The tolerance is one whole step of travel, 3 /
  // 60 = 0.05, plus rounding.
  EXPECT_NEAR(o.transform().position().x, 3 * 0.333f, 3 * kDt + 1e-4f);
  world().setTimeScale(1);
  te.step(60);
  // Distances add up over the test: 0.999 from the slow second and 3 from this one.
  EXPECT_NEAR(o.transform().position().x, 3 * 1.333f, 3 * kDt + 1e-4f);
}

TEST_F(Stepping, AForceActsForOneStepOnlyAndMovesAsNewtonSays) {
  auto& o = body("Block", {0, 0}, {1, 2});
  rb(o).setMass(2);
  // The torque below would not turn a body whose rotation is fixed.
  rb(o).setFixedRotation(false);
  rb(o).addForce({120, 0});  // a = 60: one step gives v = 1, x = v * dt
  rb(o).addTorque(10);
  te.step(1);
  EXPECT_NEAR(rb(o).velocity().x, 1, 1e-4f);
  // The position already moves by the new velocity in the same step; integrating with the old
  // velocity would leave x at 0.
  EXPECT_NEAR(o.transform().position().x, kDt, 1e-5f);
  // Box inertia m (w^2 + h^2) / 12 = 5/6: one step of torque 10 gives 10 / (5/6) / 60 rad/s.
  EXPECT_NEAR(rb(o).angularVelocity(), 0.2f * eng::kRadToDeg, 1e-3f);
  te.step(1);
  EXPECT_NEAR(rb(o).velocity().x, 1, 1e-4f) << "no force in the second step";
  EXPECT_NEAR(o.transform().position().x, 2 * kDt, 1e-5f);
}

TEST_F(Stepping, GravityScaleDampingAndTypesAreSettings) {
  physics.setGravity({0, -10});
  auto& falling = body("Falling", {0, 0}, {0.5f, 0.5f});
  auto& floating = body("Floating", {2, 0}, {0.5f, 0.5f});
  rb(floating).setGravityScale(0);
  auto& held = body("Held", {4, 0}, {0.5f, 0.5f}, BodyType::Kinematic);
  te.step(60);
  EXPECT_NEAR(rb(falling).velocity().y, -10, 0.01f);
  EXPECT_EQ(floating.transform().position().y, 0);
  EXPECT_EQ(held.transform().position().y, 0);
  // Held has taken no speed from gravity while kinematic, so it falls from rest: half a second at
  // 10 gives about 1.25 units, enough to pass -1.
  rb(held).setBodyType(BodyType::Dynamic);
  te.step(30);
  EXPECT_LT(held.transform().position().y, -1);

  auto& damped = body("Damped", {6, 0}, {0.5f, 0.5f});
  rb(damped).setGravityScale(0);
  rb(damped).setLinearDamping(5);
  rb(damped).setVelocity({4, 0});
  rb(damped).setAngularDamping(5);
  rb(damped).setFixedRotation(false);
  rb(damped).setAngularVelocity(360);
  auto& spinning = body("Spinning", {8, 0}, {0.5f, 0.5f});
  rb(spinning).setGravityScale(0);
  rb(spinning).setFixedRotation(false);
  rb(spinning).setAngularVelocity(360);
  te.step(60);
  // Damping of 5 over one second leaves roughly e^-5 = 0.0067 of the speed: 4 drops to about 0.03
  // and 360 degrees per second to about 2.4, both under the limits.
  EXPECT_LT(rb(damped).velocity().x, 0.1f);
  EXPECT_LT(rb(damped).angularVelocity(), 5.0f);
  EXPECT_NEAR(rb(spinning).angularVelocity(), 360, 0.5f) << "an undamped spin keeps its speed";
  EXPECT_EQ(eng::RigidBody(rb(damped)).angularDamping(), 5) << "a copy keeps the setting";
}

TEST_F(Stepping, TeleportIsExactAndMovePositionStillCollides) {
  auto& o = body("Hero", {0, 0}, {0.5f, 1});
  rb(o).setVelocity({1, 0});
  rb(o).teleport({-2.3f, 1.25f});
  // No step has run since the teleport, so body and transform must both hold the new place at
  // once, to the exact bit pattern of the floats.
  EXPECT_EQ(rb(o).position(), (Vec2{-2.3f, 1.25f}));
  EXPECT_EQ(o.transform().position().xy(), (Vec2{-2.3f, 1.25f}));
  EXPECT_EQ(rb(o).velocity(), (Vec2{1, 0})) << "a teleport keeps the velocity";

  wall("LeftWall", {-4, 1.25f}, {1, 4});
  o.addComponent<testutil::ContactLog>(journal);
  rb(o).setVelocity({});
  // Thirty moves of 0.1 would carry the hero from -2.3 to -5.3, well past the wall's right face at
  // -3.5. The hero's half width of 0.25 stops its centre at -3.25.
  for (int i = 0; i < 30; ++i) {
    rb(o).movePosition(o.transform().position().xy() + Vec2{-0.1f, 0});
    te.step(1);
  }
  EXPECT_NEAR(o.transform().position().x, -3.5f + 0.25f, 0.03f) << "the wall stops the move";
  // Pressing on against the wall must remain one touch and not begin again with each move.
  EXPECT_EQ(count("Hero begin Wall"), 1);
  EXPECT_NEAR(rb(o).velocity().x, 0, 1e-5f) << "moving leaves the velocity as it was";
}

TEST_F(Stepping, ChildBodiesAndCollidersFollowAMovedParent) {
  eng::GameObject& floor = world().createObject("Floor");
  auto& fighter = body("Fighter", {1, 0}, {0.5f, 1}, BodyType::Dynamic, "Monster", &floor);
  wall("FloorWall", {-1, 0}, {0.5f, 2}, "Wall", &floor);
  te.step(2);

  floor.transform().setPosition(Vec2{0, 5});  // the floor is lifted into place
  EXPECT_TRUE(physics.raycast({-3, 5}, {1, 0}, 10)) << "queries see the lifted wall";
  te.step(1);
  // Moving the parent shifts the body in the world and leaves its local position alone.
  EXPECT_EQ(rb(fighter).position(), (Vec2{1, 5}));
  EXPECT_EQ(fighter.transform().localPosition().xy(), (Vec2{1, 0}));
  rb(fighter).setVelocity({-3, 0});
  // Unhindered, the fighter would go from x = 1 to -2. The wall's centre at -1 plus the two half
  // widths of 0.25 stops it at -0.5.
  te.step(60);
  EXPECT_NEAR(fighter.transform().position().x, -1 + 0.25f + 0.25f, 0.03f)
      << "the lifted wall still stops the fighter";
}

TEST_F(Stepping, ALayerChangeAppliesToTheNextStep) {
  eng::LayerMatrix m;
  m.setCollides(kHeroLayer, kGhostLayer, false);
  physics.setLayerMatrix(m);
  auto& w = wall("Gate", {0, 0}, {1, 4}, "Wall");
  // Only the pair of hero and ghost layers is cleared in the matrix, so a gate on the default
  // layer still blocks.
  w.setLayer(layers::kDefault);
  auto& hero = body("Hero", {2, 0}, {0.5f, 1});
  hero.setLayer(kHeroLayer);
  hero.addComponent<testutil::ContactLog>(journal);
  hero.addComponent<testutil::Marcher>(Vec2{-1, 0});
  // The hero needs 1.25 units, about 75 steps, to touch the gate: half the gate's width and half
  // its own make 0.75.
  te.step(90);
  // The journal line names the gate by the last argument given to wall, not by its object name.
  ASSERT_EQ(count("Hero begin Wall"), 1);
  const float stopped = hero.transform().position().x;
  EXPECT_NEAR(stopped, 0.75f, 0.03f);

  w.setLayer(kGhostLayer);  // the two layers ignore each other
  te.step(1);
  EXPECT_EQ(count("Hero end Wall"), 1) << "the touch ends at the next step";
  te.step(30);
  // Thirty-one steps at speed 1 allow about 0.5 units, so 0.3 shows real progress into the gate.
  EXPECT_LT(hero.transform().position().x, stopped - 0.3f) << "the hero walks through";
}

// A busy floor: a line marching on a wall, triggers, random kicks from the world's random.
std::uint64_t runScene(std::uint64_t seed) {
  // Each run builds its own engine, physics and journal, so nothing but the seed can differ
  // between two runs.
  eng::testing::TestEngine te(seed);
  eng::PhysicsWorld physics(te.engine());
  eng::World& w = te.world();
  testutil::Journal journal;
  auto make = [&](const char* name, Vec2 at, Vec2 size, BodyType type) -> eng::GameObject& {
    eng::GameObject& o = w.createObject(name);
    o.transform().setPosition(at);
    // Static objects get a collider and no body.
    if (type != BodyType::Static) o.addComponent<eng::RigidBody>(type);
    o.addComponent<eng::BoxCollider>(size);
    return o;
  };
  make("Ground", {0, -1}, {40, 1}, BodyType::Static);
  make("Wall", {-5, 2}, {1, 6}, BodyType::Static);
  std::vector<eng::RigidBody*> line;
  // Boxes 0.5 wide stand 0.6 apart, so the line starts with gaps of 0.1 and closes up against the
  // wall, whose right face is at -4.5.
  for (int i = 0; i < 30; ++i) {
    auto& o = make("Monster", {-3.5f + 0.6f * i, 0.1f}, {0.5f, 0.9f}, BodyType::Dynamic);
    o.addComponent<testutil::ContactLog>(journal);
    o.addComponent<testutil::Marcher>(Vec2{-1.5f, 0});
    line.push_back(o.getComponent<eng::RigidBody>());
  }
  auto& sensor = make("Sensor", {0, 1}, {1, 3}, BodyType::Kinematic);
  sensor.getComponent<eng::Collider>()->setTrigger(true);
  sensor.addComponent<testutil::ContactLog>(journal);
  for (int frame = 0; frame < 600; ++frame) {
    if (frame % 20 == 0) {
      eng::RigidBody* kicked = line[static_cast<std::size_t>(w.random().index(30))];
      // The braces matter: they evaluate the two draws from left to right, while plain function
      // arguments have no fixed order and could swap the random numbers.
      kicked->addForce({w.random().range(-300, 300), w.random().range(0, 400)});
      kicked->addTorque(w.random().range(-20, 20));
    }
    sensor.transform().setPosition(Vec2{std::sin(frame * 0.05f) * 6, 1});
    te.step(1);
  }
  std::uint64_t h = 1469598103934665603ull;
  // Works on the bits of the float, so even a difference in the last place changes the hash. The
  // multiplication makes the order of the values count too.
  auto mix = [&](float f) { h = (h ^ std::bit_cast<std::uint32_t>(f)) * 1099511628211ull; };
  for (eng::RigidBody* rb : line) {
    mix(rb->position().x);
    mix(rb->position().y);
    mix(rb->rotation());
    mix(rb->velocity().x);
    mix(rb->velocity().y);
  }
  // The number of journal entries catches runs that end alike but had different contacts on the
  // way.
  mix(static_cast<float>(journal.size()));
  return h;
}

TEST(PhysicsDeterminism, TheSameSceneAndSeedGiveTheSameStateAfter600Frames) {
  const std::uint64_t first = runScene(7);
  EXPECT_EQ(runScene(7), first);
  // Guards the check above, which a hash blind to the state would pass as well.
  EXPECT_NE(runScene(8), first) << "the hash does see the state";
}

}  // namespace
