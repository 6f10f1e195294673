#pragma once
// A convex polygon of 3 to 8 points in its object's space. A concave outline collides as its
// convex hull; more than 8 points is refused with a warning.

#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

class PolygonCollider final : public Cloneable<PolygonCollider, Collider> {
 public:
  explicit PolygonCollider(std::vector<Vec2> points = {}) : points_(std::move(points)) {}
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    shapeChanged();
  }
  ColliderShape localShape() const override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace eng
