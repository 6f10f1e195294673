#pragma once
// Position, z-rotation and scale of an object, local to its parent and in the world.
// World values are composed through the parent chain on every read (trees are shallow).

#include "engine/core/Math.h"

namespace eng {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  float localRotation() const { return localRotation_; }  // degrees about z
  void setLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 localScale() const { return localScale_; }  // a negative axis flips
  void setLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 position() const;
  void setPosition(Vec3 world);
  void setPosition(Vec2 world) { setPosition(Vec3{world, position().z}); }
  float rotation() const;  // degrees about z, in the world
  void setRotation(float worldDegrees);
  Vec3 lossyScale() const;  // product of the scales up the chain

  Vec2 right() const;  // world direction of local +x
  Vec2 up() const;     // world direction of local +y
  void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
  // Moves the world x and y to `world` (z kept) unless the object stands there already, and
  // gives the world x and y as position() then reads them: what position(), setPosition() and
  // position() do, with one walk up the parent chain instead of three (physics does it for
  // every body every step).
  Vec2 moveToXY(Vec2 world);

  Vec3 transformPoint(Vec3 local) const;         // local point -> world
  Vec3 inverseTransformPoint(Vec3 world) const;  // world point -> local

  GameObject& gameObject() const { return *owner_; }

 private:
  friend class GameObject;
  struct Affine {  // x' = a*x + c*y + tx ; y' = b*x + d*y + ty ; z' = sz*z + tz
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, sz = 1, tz = 0;
    Affine operator*(const Affine& o) const;
    Vec3 apply(Vec3 p) const;
    Affine inverse() const;
  };
  Affine localMatrix() const;
  Affine worldMatrix() const;
  Affine parentMatrix() const;

  GameObject* owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_ = Vec3::one();
};

}  // namespace eng
