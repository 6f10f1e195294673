// The queries of PhysicsWorld: overlap circle, ray casts and circle casts.
#include <box2d/b2_distance.h>

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsCore.h"

namespace eng {

using detail::colliderOf;
using detail::fromB2;
using detail::PhysicsCore;
using detail::toB2;

namespace {

// Longer casts are cut here, so an "infinite" distance stays finite for Box2D.
constexpr float kMaxCastDistance = 1e5f;
// Box2D's shape cast stops this close to a surface and calls anything nearer an overlap.
constexpr float kCastSlack = 3 * b2_linearSlop;

// Collects the fixtures Box2D reports whose collider's layer is in the mask. The layer is read
// from the object at query time, so a layer change needs no refresh here. Returning true keeps the
// search going.
struct Candidates final : b2QueryCallback {
  unsigned mask;
  std::vector<b2Fixture*> found;
  explicit Candidates(unsigned m) : mask(m) {}
  bool ReportFixture(b2Fixture* f) override {
    if (layers::mask(colliderOf(f)->layer()) & mask) found.push_back(f);
    return true;
  }
};

// This is only the coarse pass: QueryAABB compares bounding boxes, so callers must still measure
// each fixture. The corners must be ordered, lo below hi on both axes.
std::vector<b2Fixture*> candidatesIn(const b2World& w, b2Vec2 lo, b2Vec2 hi, unsigned mask) {
  Candidates q(mask);
  b2AABB box;
  box.lowerBound = lo;
  box.upperBound = hi;
  w.QueryAABB(&q, box);
  return std::move(q.found);
}

// Distance from `p` to the fixture's surface (0 or less inside) and the nearest surface point.
float surfaceDistance(const b2Fixture& f, b2Vec2 p, b2Vec2& nearest) {
  b2CircleShape point;
  point.m_radius = 0;
  b2DistanceInput in;
  in.proxyA.Set(&point, 0);
  in.proxyB.Set(f.GetShape(), 0);
  in.transformA.Set(p, 0);
  in.transformB = f.GetBody()->GetTransform();
  // Distances are taken between the bare cores, a circle's core being its centre, and the skin is
  // subtracted by hand below. A point 3 from the centre of a circle of radius 1 gets 3 - 1 = 2,
  // and one at 0.25 gets -0.75.
  in.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  const float skin = in.proxyB.m_radius;  // a circle's radius, a polygon's thin skin
  // On or inside the core there is no direction to the surface, so the point itself is the nearest
  // one. For a circle this happens only at its centre.
  if (out.distance <= 0) {
    nearest = p;
    return -skin;
  }
  b2Vec2 toward = p - out.pointB;
  toward.Normalize();
  nearest = out.pointB + skin * toward;
  return out.distance - skin;
}

// Equal distances are settled by serial number, so the order of hits does not depend on the order
// in which Box2D reports fixtures.
bool nearerHit(const RaycastHit& x, const RaycastHit& y) {
  return x.distance < y.distance ||
         (x.distance == y.distance &&
          PhysicsCore::serialOf(*x.collider) < PhysicsCore::serialOf(*y.collider));
}

// The first contact of a circle (radius > 0) moved by `travel` from `from`, if any.
std::optional<RaycastHit> sweep(const b2Fixture& f, b2Vec2 from, float radius, b2Vec2 travel) {
  b2CircleShape circle;
  circle.m_radius = radius;
  b2ShapeCastInput in;
  // The fixture is the fixed shape A and the circle the moving shape B, so the translation and
  // lambda belong to the circle.
  in.proxyA.Set(f.GetShape(), 0);
  in.proxyB.Set(&circle, 0);
  in.transformA = f.GetBody()->GetTransform();
  in.transformB.Set(from, 0);
  in.translationB = travel;
  b2ShapeCastOutput out;
  if (!b2ShapeCast(&out, &in)) return std::nullopt;
  const Vec2 dir = fromB2(travel).normalized();
  Vec2 normal = fromB2(out.normal).normalized();
  if (Vec2::dot(normal, dir) > 0) normal = -normal;  // facing the caster
  // lambda is the fraction of the travel done at contact: 0.4 of a travel of 5 is 2. The contact
  // point then lies one radius back from the circle's centre, against the normal.
  const float travelled = out.lambda * travel.Length();
  const Vec2 centre = fromB2(from) + dir * travelled;
  return RaycastHit{colliderOf(&f), centre - normal * radius, normal, travelled};
}

std::optional<RaycastHit> ray(const b2Fixture& f, b2Vec2 from, b2Vec2 travel) {
  b2RayCastInput in;
  in.p1 = from;
  in.p2 = from + travel;
  in.maxFraction = 1;
  b2RayCastOutput out;
  // A ray that starts inside a shape would miss it here, so circleCastAll handles that case before
  // it calls this.
  if (!f.RayCast(&out, in, 0)) return std::nullopt;
  return RaycastHit{colliderOf(&f), fromB2(from + out.fraction * travel), fromB2(out.normal),
                    out.fraction * travel.Length()};
}

}  // namespace

std::vector<Collider*> PhysicsWorld::overlapCircle(Vec2 center, float radius, unsigned layerMask) {
  // Objects may have moved since the last step, so their transforms go to the bodies first.
  core_->syncTransforms();
  radius = std::max(radius, 0.0f);
  const b2Vec2 c = toB2(center), r(radius, radius);
  struct Found {
    Collider* collider;
    float gap;
  };
  std::vector<Found> found;
  for (b2Fixture* f : candidatesIn(core_->b2, c - r, c + r, layerMask)) {
    b2Vec2 nearest;
    const float gap = surfaceDistance(*f, c, nearest);
    // The box lets in fixtures near its corners: for radius 1, a point at (0.9, 0.9) is about 1.27
    // away and is dropped here. Clamping to 0 makes all colliders that hold the centre tie,
    // leaving their order to the serial.
    if (gap <= radius) found.push_back({colliderOf(f), std::max(gap, 0.0f)});
  }
  std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
    return x.gap < y.gap || (x.gap == y.gap && PhysicsCore::serialOf(*x.collider) <
                                                   PhysicsCore::serialOf(*y.collider));
  });
  std::vector<Collider*> out;
  out.reserve(found.size());
  for (const Found& f : found)
    out.push_back(f.collider);
  return out;
}

std::vector<RaycastHit> PhysicsWorld::circleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                    float distance, unsigned layerMask) {
  std::vector<RaycastHit> hits;
  if (!(distance >= 0)) return hits;  // also refuses NaN
  radius = std::max(radius, 0.0f);
  const Vec2 dir = direction.normalized();
  // Without a direction the cast becomes an overlap test where the circle stands.
  if (dir == Vec2{}) distance = 0;
  distance = std::min(distance, kMaxCastDistance);
  core_->syncTransforms();

  // The search box spans both ends of the path, grown by the radius: from (0, 0) by (5, 0) with
  // radius 1 it runs from (-1, -1) to (6, 1).
  const b2Vec2 from = toB2(origin), travel = toB2(dir * distance), r(radius, radius);
  // Only a moving circle needs the slack, since only it goes through sweep; rays and standing
  // circles are tested against their exact radius.
  const float slack = distance > 0 && radius > 0 ? kCastSlack : 0;
  for (b2Fixture* f : candidatesIn(core_->b2, b2Min(from, from + travel) - r,
                                   b2Max(from, from + travel) + r, layerMask)) {
    b2Vec2 nearest;
    const float gap = surfaceDistance(*f, from, nearest);
    if (gap <= radius + slack) {  // touching where it starts
      Vec2 normal = fromB2(from - nearest).normalized();
      // A start inside the core has nearest equal to from and so no normal; it then faces back
      // along the cast, or stays zero when there is no direction.
      if (normal == Vec2{}) normal = -dir;
      hits.push_back({colliderOf(f), fromB2(nearest), normal, 0});
    } else if (distance > 0) {
      if (auto h = radius > 0 ? sweep(*f, from, radius, travel) : ray(*f, from, travel))
        hits.push_back(*h);
    }
  }
  std::sort(hits.begin(), hits.end(), nearerHit);
  return hits;
}

std::optional<RaycastHit> PhysicsWorld::circleCast(Vec2 origin, float radius, Vec2 direction,
                                                   float distance, unsigned layerMask) {
  auto hits = circleCastAll(origin, radius, direction, distance, layerMask);
  if (hits.empty()) return std::nullopt;
  // The list is sorted, so the front is the nearest hit.
  return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance,
                                                 unsigned layerMask) {
  // Without this test a zero direction would turn the ray into a point overlap at its origin.
  if (direction.normalized() == Vec2{}) return {};
  // Radius 0 makes circleCastAll use ray instead of sweep.
  return circleCastAll(origin, 0, direction, distance, layerMask);
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance,
                                                unsigned layerMask) {
  auto hits = raycastAll(origin, direction, distance, layerMask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

}  // namespace eng
