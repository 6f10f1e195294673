/*
 * Builds each collider's outline from its own geometry plus the offset, leaving the object's
 * transform to the code that uses the shape.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PolygonCollider.h"

namespace eng {

ColliderShape BoxCollider::localShape() const {
  const Vec2 h = size_ * 0.5f;
  const Vec2 o = offset();
  ColliderShape s;
  s.kind = ColliderShape::Kind::Polygon;
  // Corners run counter-clockwise from the lower left: size (2, 1) at offset (1, 0) spans (0,
  // -0.5) to (2, 0.5).
  s.points = {{o.x - h.x, o.y - h.y},
              {o.x + h.x, o.y - h.y},
              {o.x + h.x, o.y + h.y},
              {o.x - h.x, o.y + h.y}};
  return s;
}

ColliderShape CircleCollider::localShape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Circle;
  s.center = offset();
  s.radius = radius_;
  return s;
}

ColliderShape PolygonCollider::localShape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Polygon;
  s.points.reserve(points_.size());
  for (Vec2 p : points_)
    s.points.push_back(p + offset());
  return s;
}

}  // namespace eng
