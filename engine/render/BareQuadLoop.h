#pragma once
// A plain SDL loop for benchmarks: the same software renderer on the same kind of offscreen
// surface, drawing textured quads one call each with no engine in between. It is the
// yardstick for the cost of a rendered engine frame.

#include <memory>
#include <vector>

namespace eng {

struct BareQuad {
  float x = 0, y = 0, w = 0, h = 0;    // destination, pixels from the top-left
  int sx = 0, sy = 0, sw = 0, sh = 0;  // source in the texture
};

class BareQuadLoop {
 public:
  // A surface of width × height and a texture of textureSize² random opaque-and-clear texels.
  BareQuadLoop(int width, int height, int textureSize);
  ~BareQuadLoop();
  BareQuadLoop(const BareQuadLoop&) = delete;
  BareQuadLoop& operator=(const BareQuadLoop&) = delete;
  bool ready() const;
  // Clears, draws every quad (alpha blended, untinted) and presents.
  void frame(const std::vector<BareQuad>& quads);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
