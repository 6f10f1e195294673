#pragma once
// Private to engine/physics: a collider's outline in the frame of the Box2D body it rides on.

#include <box2d/box2d.h>

#include <optional>
#include <string>

#include "engine/physics/ColliderShape.h"

namespace eng {
class Collider;
class RigidBody;
}  // namespace eng

namespace eng::detail {

struct BodyShape {
  b2CircleShape circle;
  b2PolygonShape polygon;
  bool isCircle = false;
  const b2Shape* get() const {
    return isCircle ? static_cast<const b2Shape*>(&circle) : static_cast<const b2Shape*>(&polygon);
  }
};

// The collider's shape in its body's frame: the body's object when `body` is given (the
// collider on it or below it), else the collider's own object. Empty, with `why` filled, when
// the outline cannot collide (too few or too many points, no area, zero radius).
std::optional<BodyShape> bodyShape(const Collider& c, const RigidBody* body, std::string& why);

// Copies a new shape of the same kind into an existing fixture shape; false on a kind change.
bool assignShape(b2Shape& target, const BodyShape& source);

}  // namespace eng::detail
