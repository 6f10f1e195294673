#pragma once
// An axis-aligned box in its object's space (rotated and scaled with the object).

#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider final : public Cloneable<BoxCollider, Collider> {
 public:
  explicit BoxCollider(Vec2 size = {1, 1}) : size_(size) {}
  Vec2 size() const { return size_; }
  void setSize(Vec2 size) {
    size_ = size;
    shapeChanged();
  }
  ColliderShape localShape() const override;

 private:
  Vec2 size_;
};

}  // namespace eng
