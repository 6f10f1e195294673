/*
 * Fires rays, circle overlaps and circle casts at three boxes in a row and checks which colliders
 * come back, in what order and at what distance. The fixture builds the row anew for each test,
 * and the masks select boxes by layer. The later tests change a layer, a position or an enabled
 * state and query again without a step between, so a query must take in pending changes by itself.
 * The last two cover rotated, scaled and polygon shapes, and shapes that cannot be simulated.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/core/Layers.h"
#include "engine/physics/PolygonCollider.h"

namespace {

using eng::Vec2;
namespace layers = eng::layers;

// Two layers the engine leaves unnamed.
constexpr int kMonster = 9;
constexpr int kNamed = 10;

// Three unit boxes on the line at x = 1, 2 and 3 (faces at 0.5, 1.5, 2.5), on the layers
// kMonster, kNamed and kMonster.
class Queries : public testutil::PhysicsScene {
 protected:
  // Neighbouring boxes share a face, at x = 1.5 and x = 2.5, so a small circle placed on such a
  // face touches two of them.
  Queries() {
    a = &wall("A", {1, 0}, {1, 1}, "Monster");
    b = &wall("B", {2, 0}, {1, 1}, "Named");
    c = &wall("C", {3, 0}, {1, 1}, "Monster");
    a->setLayer(kMonster);
    b->setLayer(kNamed);
    c->setLayer(kMonster);
  }
  // Keeps the order of the hits, so comparing the names checks the sorting as well as the
  // selection.
  std::vector<std::string> names(const std::vector<eng::RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits)
      out.push_back(h.collider->name());
    return out;
  }
  std::vector<std::string> names(const std::vector<eng::Collider*>& hits) {
    std::vector<std::string> out;
    for (const auto* h : hits)
      out.push_back(h->name());
    return out;
  }
  const unsigned monster = layers::mask(kMonster);
  const unsigned named = layers::mask(kNamed);
  eng::GameObject *a, *b, *c;
};

TEST_F(Queries, RayCastsHonourTheMaskAndComeNearestFirst) {
  const auto all = physics.raycastAll({-2, 0}, {1, 0}, 10);
  EXPECT_EQ(names(all), (std::vector<std::string>{"A", "B", "C"}));
  const auto monsters = physics.raycastAll({-2, 0}, {1, 0}, 10, monster);
  ASSERT_EQ(names(monsters), (std::vector<std::string>{"A", "C"}));
  // The ray starts at x = -2, so A's face at 0.5 is 2.5 away and C's face at 2.5 is 4.5 away.
  EXPECT_NEAR(monsters[0].distance, 2.5f, 0.02f);
  EXPECT_NEAR(monsters[1].distance, 4.5f, 0.02f);

  const auto first = physics.raycast({-2, 0}, {1, 0}, 10, named);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->collider, &col(*b));
  EXPECT_NEAR(first->point.x, 1.5f, 0.02f);
  EXPECT_NEAR(first->normal.x, -1, 1e-4f);
  EXPECT_NEAR(first->distance, 3.5f, 0.02f);

  // From the right, the order turns round; a short ray stops before the farther boxes.
  EXPECT_EQ(names(physics.raycastAll({6, 0}, {-1, 0}, 10)),
            (std::vector<std::string>{"C", "B", "A"}));
  // Three units reach x = 1, past A's face at 0.5 but short of B's at 1.5.
  EXPECT_EQ(names(physics.raycastAll({-2, 0}, {1, 0}, 3)), (std::vector<std::string>{"A"}));
  EXPECT_FALSE(physics.raycast({-2, 0}, {0, 1}, 10));
  EXPECT_FALSE(physics.raycast({-2, 0}, {0, 0}, 10)) << "no direction, no ray";
}

TEST_F(Queries, ARayStartingInsideAColliderMeetsItAtDistanceZero) {
  const auto hits = physics.raycastAll({1, 0}, {1, 0}, 10, monster);
  ASSERT_EQ(names(hits), (std::vector<std::string>{"A", "C"}));
  // The start counts as the hit point: no surface is crossed on the way in, so nothing is measured
  // to A's faces.
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[0].point, (Vec2{1, 0}));
}

TEST_F(Queries, OverlapCircleFindsWhatIsInReachNearestFirst) {
  // The circle reaches left to x = 1.7: B, which ends at 2.5, is inside its reach and A, which
  // ends at 1.5, is not. C contains the centre and so comes first.
  EXPECT_EQ(names(physics.overlapCircle({3.2f, 0}, 1.5f)), (std::vector<std::string>{"C", "B"}));
  // With radius 2 the reach goes to x = 1.2 and takes in A; the mask drops B from between them.
  EXPECT_EQ(names(physics.overlapCircle({3.2f, 0}, 2.0f, monster)),
            (std::vector<std::string>{"C", "A"}));
  EXPECT_TRUE(physics.overlapCircle({0, 3}, 1).empty());
  EXPECT_EQ(names(physics.overlapCircle({1, 0.4f}, 0)), (std::vector<std::string>{"A"}))
      << "radius 0 tests a point";
}

TEST_F(Queries, CircleCastTravelsAndStopsAtTheFirstSurface) {
  const auto hit = physics.circleCast({-2, 0}, 0.25f, {1, 0}, 10, named);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &col(*b));
  EXPECT_NEAR(hit->distance, 3.25f, 0.03f);  // face at 1.5 less the radius
  // The point lies on the surface that was met, not at the circle's centre, which stops at x =
  // 1.25.
  EXPECT_NEAR(hit->point.x, 1.5f, 0.03f);
  EXPECT_NEAR(hit->normal.x, -1, 1e-3f);
  // The circle's lowest point is at y = 0.7 - 0.25 = 0.45, just under the boxes' top at 0.5. At
  // 0.8, in the cast below, it is at 0.55 and clears them.
  EXPECT_EQ(names(physics.circleCastAll({-2, 0.7f}, 0.25f, {1, 0}, 10)),
            (std::vector<std::string>{"A", "B", "C"}))
      << "a circle grazes boxes a ray at that height would miss";
  EXPECT_FALSE(physics.circleCast({-2, 0.8f}, 0.25f, {1, 0}, 10));
  // Standing where it starts (no travel): every collider it touches, at distance 0.
  const auto here = physics.circleCastAll({1.5f, 0}, 0.1f, {1, 0}, 0);
  // The circle stands on the face shared by A and B at x = 1.5.
  EXPECT_EQ(names(here), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(here[0].distance, 0);
}

TEST_F(Queries, DisabledCollidersAreNotFound) {
  col(*a).setEnabled(false);
  EXPECT_EQ(names(physics.raycastAll({-2, 0}, {1, 0}, 10, monster)),
            (std::vector<std::string>{"C"}));
  EXPECT_EQ(names(physics.overlapCircle({1, 0}, 0.2f)), std::vector<std::string>{});
  // Two switches are tried apart: the collider is enabled again while its object is inactive, and
  // must stay hidden until the object is active too.
  a->setActive(false);
  col(*a).setEnabled(true);
  EXPECT_TRUE(physics.overlapCircle({1, 0}, 0.2f).empty()) << "its object is switched off";
  a->setActive(true);
  EXPECT_EQ(names(physics.overlapCircle({1, 0}, 0.2f)), (std::vector<std::string>{"A"}));
}

TEST_F(Queries, ALayerChangeAppliesToTheNextQuery) {
  // Only the layer changes and no step follows, so the query itself has to see the new layer. B
  // then answers to the monster mask and no longer to the named one.
  b->setLayer(kMonster);
  EXPECT_EQ(names(physics.raycastAll({-2, 0}, {1, 0}, 10, monster)),
            (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_FALSE(physics.raycast({-2, 0}, {1, 0}, 10, named));
}

TEST_F(Queries, QueriesSeeTransformsMovedSinceTheLastStep) {
  // C now spans x from -1.5 to -0.5, in front of A, so a stale position would show up as the order
  // A, C.
  c->transform().setPosition(Vec2{-1, 0});
  EXPECT_EQ(names(physics.raycastAll({-2, 0}, {1, 0}, 10, monster)),
            (std::vector<std::string>{"C", "A"}));
}

TEST_F(Queries, CollidersTakeTheirObjectsRotationAndScale) {
  eng::GameObject& o = world().createObject("Rotated");
  o.transform().setPosition(Vec2{0, 5});
  o.transform().setLocalRotation(90);
  o.transform().setLocalScale({2, 1, 1});
  o.addComponent<eng::BoxCollider>(Vec2{1, 0.5f}).setOffset({0.5f, 0});
  // Local box x in [0, 1], y in [-0.25, 0.25]; scaled x2 then turned 90 degrees: world x in
  // [-0.25, 0.25], y in [5, 7].
  const auto up = physics.raycast({0, 0}, {0, 1}, 10);
  ASSERT_TRUE(up);
  EXPECT_NEAR(up->distance, 5, 0.02f);
  EXPECT_TRUE(physics.raycast({0.2f, 8}, {0, -1}, 10));
  // The turned box ends at x = 0.25. Without the rotation it would span x from 0 to 2, and this
  // ray would hit it.
  EXPECT_FALSE(physics.raycast({0.35f, 8}, {0, -1}, 10));

  eng::GameObject& tri = world().createObject("Triangle");
  tri.transform().setPosition(Vec2{10, 0});
  tri.addComponent<eng::PolygonCollider>(std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}});
  // The slanted edge runs where the local x + y = 1: this point has 0.4 and is inside, the next
  // has 1.6 and is outside although it lies in the triangle's bounding box.
  EXPECT_EQ(names(physics.overlapCircle({10.2f, 0.2f}, 0)), (std::vector<std::string>{"Triangle"}));
  EXPECT_TRUE(physics.overlapCircle({10.8f, 0.8f}, 0).empty());
}

TEST_F(Queries, UnusableShapesAreLeftOutWithAWarning) {
  eng::GameObject& o = world().createObject("Flat");
  // A box of zero width has no area; the warning is expected as soon as the component is added,
  // before any step.
  o.addComponent<eng::BoxCollider>(Vec2{0, 1});
  EXPECT_TRUE(te.logs().contains("\"Flat\": collider left out of the simulation"));
  eng::GameObject& p = world().createObject("Star");
  std::vector<Vec2> nine;
  // The angles go up to 5.6 radians, less than a full turn, so the nine points are distinct and in
  // order round the circle. Only their number is at fault.
  for (int i = 0; i < 9; ++i)
    nine.push_back({std::cos(i * 0.7f), std::sin(i * 0.7f)});
  p.addComponent<eng::PolygonCollider>(nine);
  EXPECT_TRUE(te.logs().contains("a polygon needs 3 to 8 points"));
  // Both refused shapes sit at the origin, where nothing else reaches: A begins at x = 0.5.
  EXPECT_TRUE(physics.overlapCircle({0, 0}, 0.1f).empty());
}

}  // namespace
