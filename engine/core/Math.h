/*
 * Supplies plain float vectors, with componentwise arithmetic passed by value, and the scalar
 * helpers that go with them. Nothing here allocates or keeps state.
 */
#pragma once
// Small value types for positions, directions and scales. Angles are in degrees.

#include <cmath>

namespace eng {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  // Compares components exactly, without tolerance, so two results that differ only by rounding
  // are unequal.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  // Divides by the length: (3, 4) has length 5 and gives (0.6, 0.8). At a length of 1e-5 or less
  // it returns the zero vector, avoiding a division by zero, so callers cannot count on a unit
  // result.
  Vec2 normalized() const {
    const float l = length();
    return l > 1e-5f ? *this / l : Vec2{};
  }
  static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
  static float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float ax, float ay, float az = 0) : x(ax), y(ay), z(az) {}
  // Explicit, so a Vec2 does not turn into a Vec3 with z = 0 unnoticed.
  constexpr explicit Vec3(Vec2 v, float az = 0) : x(v.x), y(v.y), z(az) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec3&) const = default;
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
  static constexpr Vec3 one() { return {1, 1, 1}; }
};

// Multiply degrees by this before calling the standard trigonometric functions, which take
// radians.
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

// t is not clamped, so values outside 0..1 extrapolate: lerp(2, 6, 1.5) gives 8. Pass t through
// clamp01() to stay between the ends.
inline float lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
// NaN fails both comparisons and comes back unchanged.
inline float clamp01(float v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * t;
}

}  // namespace eng
