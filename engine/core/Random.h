#pragma once
// The game's one random source: seedable, injectable, and the same on every platform
// (its own generator and conversions, no std distributions).

#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0) { reseed(seed); }
  void reseed(std::uint64_t seed);

  std::uint32_t nextU32();
  // Uniform in [0, 1).
  float value();
  // Uniform in [a, b) (a == b gives a).
  float range(float a, float b) { return a + (b - a) * value(); }
  // Uniform integer in [a, b], both ends included; a > b swaps them.
  int rangeInt(int a, int b);
  // Uniform index in [0, n); 0 when n <= 0.
  int index(int n);
  // A uniform point in the unit disc.
  Vec2 insideUnitCircle();
  // Where the generator stands, for a state hash of a run.
  std::uint64_t state() const { return state_; }

 private:
  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 1;
};

}  // namespace eng
