#pragma once
// Frame timing as game code reads it. Scaled values follow timeScale (which may be 0);
// unscaled ones do not. Written by the engine once per frame.

#include <cstdint>

namespace eng {

struct Time {
  float deltaTime = 0;          // scaled seconds of this frame
  float unscaledDeltaTime = 0;  // real seconds of this frame
  double time = 0;              // scaled seconds since start
  double unscaledTime = 0;      // real seconds since start
  float timeScale = 1;
  float fixedDeltaTime = 1.0f / 60.0f;   // physics step, scaled time
  float maximumDeltaTime = 1.0f / 3.0f;  // a longer real frame counts as this much game time
  int targetFrameRate = 60;
  std::uint64_t frameCount = 0;
};

}  // namespace eng
