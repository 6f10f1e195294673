/*
 * Stateless curves, each a closed formula in t; none clamps its input, so the caller keeps t
 * within 0..1.
 */
#include "engine/anim/Easing.h"

#include <cmath>

namespace eng::ease {

float linear(float t) {
  return t;
}
float inQuad(float t) {
  return t * t;
}
float outQuad(float t) {
  return t * (2 - t);
}
float inOutQuad(float t) {
  return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
}
float inCubic(float t) {
  return t * t * t;
}
float outCubic(float t) {
  const float u = t - 1;
  return u * u * u + 1;
}
float inOutSine(float t) {
  return 0.5f * (1 - std::cos(3.14159265358979f * t));
}
// With this s the curve peaks near 1.1 at about t = 0.58.
float outBack(float t) {
  constexpr float s = 1.70158f;
  const float u = t - 1;
  return u * u * ((s + 1) * u + s) + 1;
}

}  // namespace eng::ease
