#pragma once
// The outline of a collider in its object's local space (offset applied, object transform not).

#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct ColliderShape {
  enum class Kind { Circle, Polygon };
  Kind kind = Kind::Polygon;
  Vec2 center{};             // circle
  float radius = 0;          // circle
  std::vector<Vec2> points;  // polygon: 3 to 8 points; the convex hull is used
};

}  // namespace eng
