#pragma once
// Colour keys over 0..1 (particle colour over lifetime, line colours).

#include <vector>

#include "engine/core/Color.h"

namespace eng {

struct GradientKey {
  float time = 0;  // 0..1
  Color color;
};

class Gradient {
 public:
  Gradient() = default;
  Gradient(std::vector<GradientKey> keys);  // NOLINT: a key list reads as a gradient
  static Gradient between(const Color& a, const Color& b) { return {{{0, a}, {1, b}}}; }
  // White when there are no keys; held flat before the first and after the last key.
  Color evaluate(float t) const;
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<GradientKey> keys_;
};

}  // namespace eng
