/*
 * Composes local position, z-rotation and scale into world values and turns world values back into
 * local ones. Nothing is cached: worldMatrix() recurses through the parents, so a change to an
 * ancestor shows in the next read. Positions go through Affine matrices, while rotation() and
 * lossyScale() walk the chain and combine plain numbers. The setters write only this object's
 * local fields.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace eng {

// The product applies o first and then this, which is why worldMatrix() puts the parent on the
// left.
Transform::Affine Transform::Affine::operator*(const Affine& o) const {
  Affine r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  r.sz = sz * o.sz;
  r.tz = sz * o.tz + tz;
  return r;
}

Vec3 Transform::Affine::apply(Vec3 p) const {
  return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz};
}

Transform::Affine Transform::Affine::inverse() const {
  Affine r;
  const float det = a * d - b * c;
  if (det == 0 || sz == 0) return r;  // a zero scale has no inverse; identity keeps values finite
  r.a = d / det;
  r.b = -b / det;
  r.c = -c / det;
  r.d = a / det;
  // The inverse offset is the old offset sent through the inverted 2x2 part and negated, so r.a to
  // r.d must be set before it.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  r.sz = 1 / sz;
  r.tz = -tz / sz;
  return r;
}

Transform::Affine Transform::localMatrix() const {
  // Most objects never turn: skip the trigonometry (exact: cos(±0) is 1, sin(±0) is ±0).
  const float rad = localRotation_ * kDegToRad;
  const float cs = localRotation_ == 0 ? 1.0f : std::cos(rad);
  const float sn = localRotation_ == 0 ? rad : std::sin(rad);  // keeps the sign of a zero
  Affine m;
  m.a = cs * localScale_.x;
  m.b = sn * localScale_.x;
  m.c = -sn * localScale_.y;
  m.d = cs * localScale_.y;
  m.tx = localPosition_.x;
  m.ty = localPosition_.y;
  m.sz = localScale_.z;
  m.tz = localPosition_.z;
  return m;
}

Transform::Affine Transform::parentMatrix() const {
  const GameObject* p = owner_->parent();
  return p ? p->transform().worldMatrix() : Affine{};
}

Transform::Affine Transform::worldMatrix() const {
  return parentMatrix() * localMatrix();
}

Vec3 Transform::position() const {
  const GameObject* p = owner_->parent();
  return p ? p->transform().worldMatrix().apply(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
  const GameObject* p = owner_->parent();
  // Under a parent with a zero scale inverse() gives the identity, so the world position is then
  // stored as the local one.
  localPosition_ = p ? p->transform().worldMatrix().inverse().apply(world) : world;
}

Vec2 Transform::moveToXY(Vec2 world) {
  const GameObject* p = owner_->parent();
  if (!p) {
    if (localPosition_.x != world.x || localPosition_.y != world.y)
      localPosition_ = Vec3{world, localPosition_.z};
    return world;
  }
  const Affine m = p->transform().worldMatrix();
  const Vec3 now = m.apply(localPosition_);
  if (now.x == world.x && now.y == world.y) return world;
  localPosition_ = m.inverse().apply(Vec3{world, now.z});
  // Reads the position back through the matrix, since rounding in the inverse can leave it
  // slightly off the requested point.
  return m.apply(localPosition_).xy();
}

float Transform::rotation() const {
  float r = localRotation_;
  for (const GameObject* p = owner_->parent(); p; p = p->parent()) {
    const Vec3 s = p->transform().localScale_;
    // A parent flipped on one axis mirrors the turn below it. Local 30 under a parent at 10
    // degrees with scale (-1, 1) gives -30 + 10 = -20; flips on both axes cancel.
    r = (s.x * s.y < 0 ? -r : r) + p->transform().localRotation_;
  }
  return r;
}

void Transform::setRotation(float worldDegrees) {
  const GameObject* p = owner_->parent();
  if (!p) {
    localRotation_ = worldDegrees;
    return;
  }
  const float parentRot = p->transform().rotation();
  const Vec3 s = p->transform().lossyScale();
  const float delta = worldDegrees - parentRot;
  // Inverts rotation(): for world -20 under that same parent, delta is -30 and the flip gives
  // local 30 again.
  localRotation_ = s.x * s.y < 0 ? -delta : delta;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const GameObject* p = owner_->parent(); p; p = p->parent()) {
    const Vec3 ps = p->transform().localScale_;
    s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
  }
  return s;
}

Vec2 Transform::right() const {
  const float rad = rotation() * kDegToRad;
  return {std::cos(rad), std::sin(rad)};
}

Vec2 Transform::up() const {
  const float rad = rotation() * kDegToRad;
  return {-std::sin(rad), std::cos(rad)};
}

Vec3 Transform::transformPoint(Vec3 local) const {
  return worldMatrix().apply(local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  return worldMatrix().inverse().apply(world);
}

}  // namespace eng
