#pragma once
// The random draws of game rules, behind one small interface so tests can script them.
// Game code uses WorldDraws over the world's random source.

#include "engine/core/Random.h"

namespace core {

class Draws {
 public:
  virtual ~Draws() = default;
  // Uniform in [0, 1).
  virtual float value() = 0;
  // Uniform integer in [a, b], both ends included.
  virtual int rangeInt(int a, int b) = 0;
  // Uniform in [a, b): a + (b - a) x value().
  float range(float a, float b) { return a + (b - a) * value(); }
};

class WorldDraws final : public Draws {
 public:
  explicit WorldDraws(eng::Random& random) : random_(&random) {}
  float value() override { return random_->value(); }
  int rangeInt(int a, int b) override { return random_->rangeInt(a, b); }

 private:
  eng::Random* random_;
};

}  // namespace core
