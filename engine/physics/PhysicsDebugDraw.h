#pragma once
// Receives collider outlines in world units when the renderer asks the physics to draw them.

#include <span>

#include "engine/core/Math.h"

namespace eng {

class PhysicsDebugDraw {
 public:
  virtual ~PhysicsDebugDraw() = default;
  virtual void drawPolygon(std::span<const Vec2> points, bool trigger) = 0;
  virtual void drawCircle(Vec2 center, float radius, bool trigger) = 0;
};

}  // namespace eng
