#pragma once
// A circle in its object's space; the larger of the object's x and y scales scales the radius.

#include "engine/physics/Collider.h"

namespace eng {

class CircleCollider final : public Cloneable<CircleCollider, Collider> {
 public:
  explicit CircleCollider(float radius = 0.5f) : radius_(radius) {}
  float radius() const { return radius_; }
  void setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
  }
  ColliderShape localShape() const override;

 private:
  float radius_;
};

}  // namespace eng
