/*
 * Steps small physics scenes and checks which contact and trigger callbacks reach the objects, and
 * how bodies end up placed. Listeners write into the fixture's shared journal as "<object> <kind>
 * <other's tag>", so expected lines name the listener by its name and the other side by its tag.
 * Movement comes from velocities or transforms, and the results are read between steps. Later
 * tests disable, detach or destroy things in mid-touch.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace {

using eng::BodyType;
using eng::Vec2;
using testutil::ContactLog;
using testutil::Marcher;

class Contacts : public testutil::PhysicsScene {};

TEST_F(Contacts, ABodyMarchingIntoAWallStopsAndRaisesOneBeginContact) {
  wall("LeftWall", {0, 0}, {1, 4});
  auto& hero = body("Hero", {3, 0}, {0.5f, 1});
  hero.addComponent<ContactLog>(journal);
  hero.addComponent<Marcher>(Vec2{-2, 0});

  te.step(120);  // long enough to reach the wall and keep pushing against it
  const float x = hero.transform().position().x;
  EXPECT_NEAR(x, 0.75f, 0.03f);  // wall face 0.5 plus half the body
  // A second look after more pushing shows that the body rests without creeping, and the single
  // journal line shows that a lasting touch is not reported again.
  te.step(30);
  EXPECT_NEAR(hero.transform().position().x, x, 1e-3f);
  EXPECT_EQ(journal, testutil::Journal{"Hero begin Wall"});
}

TEST_F(Contacts, BothSidesHearOfTheContactWithTheOthersCollider) {
  auto& w = wall("LeftWall", {0, 0}, {1, 4});
  w.addComponent<ContactLog>(journal);
  auto& hero = body("Hero", {2, 0}, {0.5f, 1});
  hero.addComponent<ContactLog>(journal);
  rb(hero).setVelocity({-3, 0});
  te.step(60);
  // Lines are counted one by one, so the test does not depend on which side is told first.
  EXPECT_EQ(count("LeftWall begin Player"), 1);
  EXPECT_EQ(count("Hero begin Wall"), 1);
}

// A barrier sweeping across the floor, moved by its transform each frame.
struct SweepCase {
  // The label becomes the end of the test's name.
  const char* label;
  bool onKinematicBody;
};

class SensorSweep : public testutil::PhysicsScene,
                    public ::testing::WithParamInterface<SweepCase> {};

// Moves the object through its transform and never sets a velocity, so the physics has to pick up
// the new position by itself.
class Sweeper : public eng::Component {
 protected:
  void onUpdate() override { transform().translate({-0.15f, 0, 0}); }
};

TEST_P(SensorSweep, ATriggerMovedByItsTransformEntersAndLeaves) {
  auto& hero = body("Hero", {0, 0}, {0.5f, 1});
  hero.addComponent<ContactLog>(journal);
  eng::GameObject& barrier = world().createObject("Barrier");
  barrier.setTag("Barrier");
  barrier.transform().setPosition(Vec2{4, 0});
  // Without a body the collider stands alone; both variants must behave alike.
  if (GetParam().onKinematicBody) barrier.addComponent<eng::RigidBody>(BodyType::Kinematic);
  barrier.addComponent<eng::BoxCollider>(Vec2{0.3f, 2}).setTrigger(true);
  barrier.addComponent<ContactLog>(journal);
  barrier.addComponent<Sweeper>();

  // The boxes overlap while the centres are within 0.4 (0.15 + 0.25). At x = -0.5 the barrier has
  // barely left, so the exits are counted after more frames.
  te.step(30);  // 4.5 units: from x = 4 to x = -0.5, across the hero
  EXPECT_EQ(count("Hero enter Barrier"), 1);
  EXPECT_EQ(count("Barrier enter Player"), 1);
  te.step(30);
  EXPECT_EQ(count("Hero exit Barrier"), 1);
  EXPECT_EQ(count("Barrier exit Player"), 1);
  EXPECT_EQ(journal.size(), 4u) << "a trigger raises no solid contacts";
  EXPECT_NEAR(hero.transform().position().x, 0, 1e-5f) << "a trigger does not push";
}

INSTANTIATE_TEST_SUITE_P(Barrier, SensorSweep,
                         ::testing::Values(SweepCase{"kinematic", true},
                                           SweepCase{"standalone", false}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST_F(Contacts, ADisabledColliderRaisesNothingAndItsTouchEnds) {
  auto& w = wall("LeftWall", {0, 0}, {1, 4});
  // At 0.75 the hero's left side meets the wall's face at 0.5, so they touch from the start.
  auto& hero = body("Hero", {0.75f, 0}, {0.5f, 1});
  hero.addComponent<ContactLog>(journal);
  te.step(2);
  ASSERT_EQ(journal, testutil::Journal{"Hero begin Wall"});

  col(w).setEnabled(false);
  te.step(1);
  EXPECT_EQ(count("Hero end Wall"), 1) << "switching a touching collider off ends the touch";

  // About 2 units in 40 frames takes the hero from 0.75 to -1.25, past the wall's centre.
  rb(hero).setVelocity({-3, 0});
  te.step(40);
  EXPECT_LT(hero.transform().position().x, -1) << "the body passes where the wall was";
  EXPECT_EQ(journal.size(), 2u);

  col(w).setEnabled(true);
  // Puts the hero back against the wall and at rest, so the new contact comes from the collider
  // being switched on.
  rb(hero).teleport({0.75f, 0});
  rb(hero).setVelocity({});
  te.step(1);
  EXPECT_EQ(count("Hero begin Wall"), 2) << "switched on again, it collides again";
}

TEST_F(Contacts, DeliveryComesAfterTheStepSoReactionsMayChangeTheWorld) {
  // Reacting inside Box2D's step would assert; here the reaction queries, switches colliders
  // off and destroys objects.
  struct Reactor : eng::Component, eng::ContactReceiver {
    eng::PhysicsWorld* physics = nullptr;
    int hits = 0;
    void onContactBegin(eng::Collider& other) override {
      // The query runs before the wall is switched off, so it finds two colliders: hero and wall.
      hits = static_cast<int>(physics->overlapCircle({0, 0}, 10).size());
      other.setEnabled(false);
      world().destroy(other.gameObject());
    }
  };
  auto& w = wall("LeftWall", {0, 0}, {1, 4});
  auto& hero = body("Hero", {0.75f, 0}, {0.5f, 1});
  auto& r = hero.addComponent<Reactor>();
  r.physics = &physics;
  hero.addComponent<ContactLog>(journal);
  // The handle can be asked whether the wall is alive; the plain reference must not be used after
  // the wall is destroyed.
  eng::Handle<eng::GameObject> wallHandle(&w);
  te.step(3);
  EXPECT_EQ(r.hits, 2);
  EXPECT_FALSE(wallHandle.alive());
  EXPECT_EQ(count("Hero begin Wall"), 1);
  // The wall was switched off before it was destroyed, and the end of the touch is still reported.
  EXPECT_EQ(count("Hero end Wall"), 1);
}

TEST_F(Contacts, ChildCollidersRideTheirBodyAndReportToBothObjects) {
  wall("LeftWall", {0, 0}, {1, 4});
  eng::GameObject& hero = world().createObject("Hero");
  hero.transform().setPosition(Vec2{3, 0});
  hero.addComponent<ContactLog>(journal);
  eng::GameObject& hitBox = world().createObject("HitBox", &hero);
  hitBox.transform().setLocalPosition({-0.5f, 0, 0});
  hitBox.addComponent<eng::BoxCollider>(Vec2{0.5f, 0.5f});  // before the body exists
  hitBox.addComponent<ContactLog>(journal);
  auto& body = hero.addComponent<eng::RigidBody>();
  body.setFixedRotation(true);
  body.setVelocity({-2, 0});

  // The box was added first, so the body has to adopt colliders already present on child objects.
  EXPECT_EQ(col(hitBox).attachedBody(), &body);
  te.step(90);
  // Wall face 0.5, plus half the box 0.25, plus the box's offset 0.5, puts the hero at 1.25.
  EXPECT_NEAR(hero.transform().position().x, 0.5f + 0.25f + 0.5f, 0.03f)
      << "the child's box stops the body";
  EXPECT_EQ(count("Hero begin Wall"), 1);
  EXPECT_EQ(count("HitBox begin Wall"), 1);
}

TEST_F(Contacts, RemovingTheBodyLeavesItsCollidersStandingAlone) {
  auto& hero = body("Hero", {0, 0}, {0.5f, 1});
  // Destroys just the body component; the object and its collider live on.
  world().destroy(rb(hero));
  te.step(1);
  EXPECT_EQ(col(hero).attachedBody(), nullptr);
  EXPECT_EQ(physics.overlapCircle({0, 0}, 0.1f).size(), 1u);
  hero.transform().setPosition(Vec2{5, 0});
  // There is no step between the move and this query, so the query itself must see the new
  // position.
  EXPECT_EQ(physics.overlapCircle({5, 0}, 0.1f).size(), 1u) << "it follows its object";
}

TEST_F(Contacts, DestroyingATouchingObjectIsSafeAndReportsNothingAboutIt) {
  auto& w = wall("LeftWall", {0, 0}, {1, 4});
  auto& hero = body("Hero", {0.75f, 0}, {0.5f, 1});
  hero.addComponent<ContactLog>(journal);
  te.step(2);
  world().destroy(w);
  te.step(3);
  // Here the wall is destroyed without being switched off first, and no end line follows.
  EXPECT_EQ(journal, testutil::Journal{"Hero begin Wall"});
  world().destroy(hero);
  te.step(2);
  // With both objects gone, no collider may be left behind in the physics world.
  EXPECT_TRUE(physics.overlapCircle({0, 0}, 5).empty());
}

}  // namespace
