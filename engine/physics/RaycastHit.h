#pragma once
// One result of a ray or circle cast.

#include "engine/core/Math.h"

namespace eng {

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;  // valid until the end of the frame
  Vec2 point{};                  // where the ray or the circle's edge touches the collider
  Vec2 normal{};                 // surface normal at `point`, facing the caster
  float distance = 0;            // travel from the origin; 0 when the cast starts inside
};

}  // namespace eng
