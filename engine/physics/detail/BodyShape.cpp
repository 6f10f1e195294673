/*
 * Turns a collider's outline into a Box2D circle or polygon in the frame of the body that carries
 * it. Points are mapped with scale applied, since Box2D bodies have none, then reduced to a convex
 * hull and checked for size. PhysicsCore uses bodyShape to build fixtures, and assignShape to
 * overwrite the shape of an existing one.
 */
#include "engine/physics/detail/BodyShape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/PhysicsCore.h"

namespace eng::detail {
namespace {

constexpr float kMinRadius = 1e-4f;
constexpr float kMinArea = 1e-5f;

// Twice the signed area of triangle o, a, b: positive for a left turn. (0,0), (1,0), (0,1) gives
// 1.
float cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull, counter-clockwise, after dropping points closer than Box2D welds them.
std::vector<Vec2> hullOf(std::vector<Vec2> pts) {
  const float weld = 0.5f * b2_linearSlop;
  std::vector<Vec2> unique;
  for (Vec2 p : pts) {
    const bool near = std::any_of(unique.begin(), unique.end(),
                                  [&](Vec2 q) { return Vec2::distance(p, q) < weld; });
    if (!near) unique.push_back(p);
  }
  std::sort(unique.begin(), unique.end(),
            [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (unique.size() < 3) return unique;
  std::vector<Vec2> hull(unique.size() * 2);
  std::size_t k = 0;
  for (Vec2 p : unique) {
    // Popping on zero as well drops points in the middle of a straight edge: of (0,0), (1,0),
    // (2,0) the middle one goes.
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0)
      --k;
    hull[k++] = p;
  }
  // The upper chain runs back from the second to last point; `lower` stops it from popping the end
  // of the lower chain.
  for (std::size_t i = unique.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0)
      --k;
    hull[k++] = unique[i];
  }
  // The last point repeats the first. Points on one line leave two here, which the caller rejects.
  hull.resize(k - 1);
  return hull;
}

float areaOf(const std::vector<Vec2>& poly) {
  float a = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return 0.5f * a;
}

}  // namespace

std::optional<BodyShape> bodyShape(const Collider& c, const RigidBody* body, std::string& why) {
  const ColliderShape local = c.localShape();
  const Transform& own = c.transform();
  const Vec3 scale = own.lossyScale();
  const bool child = body && &body->gameObject() != &c.gameObject();
  const Transform* bodyT = child ? &body->transform() : nullptr;
  const Vec3 bodyScale = child ? bodyT->lossyScale() : Vec3::one();
  // Body frame: the body object's position and rotation, without its scale.
  auto map = [&](Vec2 p) -> Vec2 {
    if (!child) return {p.x * scale.x, p.y * scale.y};
    // Going through the world removes the body's scale, so it is multiplied back. With a body
    // scale of 2, an unscaled child at local (1,0) has its origin at (2,0).
    const Vec3 q = bodyT->inverseTransformPoint(own.transformPoint(Vec3{p}));
    return {q.x * bodyScale.x, q.y * bodyScale.y};
  };

  BodyShape out;
  if (local.kind == ColliderShape::Kind::Circle) {
    // A circle cannot stretch, so the larger axis wins: radius 1 at scale (2,-3) becomes 3.
    const float r = local.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    // Written as a negation so that a NaN radius is refused too.
    if (!(r >= kMinRadius)) {
      why = "its radius is zero";
      return std::nullopt;
    }
    out.isCircle = true;
    out.circle.m_p = toB2(map(local.center));
    out.circle.m_radius = r;
    return out;
  }
  if (local.points.size() < 3 || local.points.size() > b2_maxPolygonVertices) {
    why = "a polygon needs 3 to 8 points";
    return std::nullopt;
  }
  std::vector<Vec2> pts;
  pts.reserve(local.points.size());
  for (Vec2 p : local.points)
    pts.push_back(map(p));
  // The hull is taken after mapping because a mirroring scale reverses the winding.
  const std::vector<Vec2> hull = hullOf(std::move(pts));
  if (hull.size() < 3 || areaOf(hull) < kMinArea) {
    why = "its outline has no area";
    return std::nullopt;
  }
  // The hull starts at the lowest left corner and runs counter-clockwise: an upright box is
  // made exactly as Box2D makes its own boxes.
  if (hull.size() == 4 && hull[0].y == hull[1].y && hull[1].x == hull[2].x &&
      hull[2].y == hull[3].y && hull[3].x == hull[0].x) {
    // Corners (0,0) and (2,1) give half extents (1,0.5) and centre (1,0.5).
    const Vec2 half = (hull[2] - hull[0]) * 0.5f;
    out.polygon.SetAsBox(half.x, half.y, toB2(hull[0] + half), 0);
    return out;
  }
  b2Vec2 v[b2_maxPolygonVertices];
  for (std::size_t i = 0; i < hull.size(); ++i)
    v[i] = toB2(hull[i]);
  out.polygon.Set(v, static_cast<int32>(hull.size()));
  return out;
}

bool assignShape(b2Shape& target, const BodyShape& source) {
  if (source.isCircle != (target.GetType() == b2Shape::e_circle)) return false;
  if (source.isCircle) {
    auto& t = static_cast<b2CircleShape&>(target);
    t.m_p = source.circle.m_p;
    t.m_radius = source.circle.m_radius;
  } else {
    static_cast<b2PolygonShape&>(target) = source.polygon;
  }
  return true;
}

}  // namespace eng::detail
