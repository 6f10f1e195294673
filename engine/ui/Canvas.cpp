#include "engine/ui/Canvas.h"

#include <cmath>

namespace eng::ui {

float Canvas::scaleFor(Vec2 reference, float match, Vec2 screen) {
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  const float logW = std::log2(screen.x / reference.x);
  const float logH = std::log2(screen.y / reference.y);
  return std::exp2(lerp(logW, logH, clamp01(match)));
}

void Canvas::updateScale(int screenWidth, int screenHeight) {
  const Vec2 screen{static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
  scale_ = mode_ == ScaleMode::ScaleWithScreenSize ? scaleFor(reference_, match_, screen)
                                                   : constantScale_;
  size_ = screen / scale_;
}

}  // namespace eng::ui
