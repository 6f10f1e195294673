/*
 * Generates all random values from one 64-bit state, so equal seeds and equal call sequences give
 * equal results. Any added or removed draw shifts the values that follow.
 */
#include "engine/core/Random.h"

#include <utility>

namespace eng {

// PCG32 (XSH RR): small, fast and with well-known statistics.
void Random::reseed(std::uint64_t seed) {
  state_ = 0;
  // The increment must be odd for the generator to reach its full period of 2^64.
  inc_ = (seed << 1u) | 1u;
  nextU32();
  state_ += 0x853c49e6748fea9bULL ^ seed;
  nextU32();
}

std::uint32_t Random::nextU32() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((~rot + 1u) & 31u));
}

float Random::value() {
  // Keeps 24 bits, which a float holds exactly, so the largest result is 16777215/16777216 and
  // never rounds up to 1.
  return static_cast<float>(nextU32() >> 8) * (1.0f / 16777216.0f);
}

int Random::rangeInt(int a, int b) {
  if (a > b) std::swap(a, b);
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
  // Only the full int range has a span of 2^32, where every draw is already a valid offset.
  if (span > 0xffffffffULL) return static_cast<int>(a + static_cast<std::int64_t>(nextU32()));
  // Rejection keeps every value equally likely.
  const auto s = static_cast<std::uint32_t>(span);
  // This is 2^32 mod s. For 1..6, s is 6 and limit is 4: draws 0 to 3 are repeated, leaving a
  // count divisible by 6.
  const std::uint32_t limit = static_cast<std::uint32_t>(-s) % s;
  std::uint32_t r;
  do {
    r = nextU32();
  } while (r < limit);
  return static_cast<int>(a + static_cast<std::int64_t>(r % s));
}

int Random::index(int n) {
  return n <= 0 ? 0 : rangeInt(0, n - 1);
}

Vec2 Random::insideUnitCircle() {
  for (;;) {
    const Vec2 p{range(-1, 1), range(-1, 1)};
    if (p.x * p.x + p.y * p.y < 1) return p;
  }
}

}  // namespace eng
