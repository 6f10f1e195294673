/*
 * Works out how many screen pixels a canvas unit covers and how large the canvas is in its own
 * units. updateScale() stores both, from the screen size or, in world space, from the camera and
 * the configured size.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace eng::ui {

float Canvas::scaleFor(Vec2 reference, float match, Vec2 screen) {
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  // Blending logarithms weighs doubling and halving equally: ratios of 2 and 1 with match 0.5 give
  // 2^0.5, about 1.41. The guard above keeps zero and negative sizes out of the logarithm.
  const float logW = std::log2(screen.x / reference.x);
  const float logH = std::log2(screen.y / reference.y);
  return std::exp2(lerp(logW, logH, clamp01(match)));
}

void Canvas::updateScale(int screenWidth, int screenHeight) {
  if (worldSpace_) {
    // Screen pixels per canvas unit through the camera: its pixels per world unit, scaled.
    const Camera* cam = worldCamera();
    // A view 1000 pixels high with orthographic size 5 spans 10 world units, so 100 pixels each;
    // at 0.01 units per canvas unit the scale is 1.
    const float pixelsPerUnit =
        cam ? static_cast<float>(cam->pixelHeight()) / (2 * cam->orthographicSize()) : 1;
    scale_ = pixelsPerUnit * unitsPerCanvasUnit_;
    size_ = worldSize_;
    return;
  }
  const Vec2 screen{static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
  scale_ = mode_ == ScaleMode::ScaleWithScreenSize ? scaleFor(reference_, match_, screen)
                                                   : constantScale_;
  size_ = screen / scale_;
}

void Canvas::setWorldSpace(Camera& camera, Vec2 canvasSize, float worldUnitsPerCanvasUnit) {
  worldSpace_ = true;
  camera_ = &camera;
  worldSize_ = {std::max(canvasSize.x, 1.0f), std::max(canvasSize.y, 1.0f)};
  unitsPerCanvasUnit_ = worldUnitsPerCanvasUnit > 0 ? worldUnitsPerCanvasUnit : 0.01f;
  // The size is valid at once, while scale_ keeps its old value until the next updateScale().
  size_ = worldSize_;
}

Camera* Canvas::worldCamera() const {
  return camera_.get();
}

bool Canvas::visible() const {
  if (!worldSpace_) return true;
  const Camera* cam = worldCamera();
  return cam && cam->isActiveAndEnabled();
}

Vec2 Canvas::screenOrigin() const {
  const Camera* cam = worldSpace_ ? worldCamera() : nullptr;
  if (!cam) return {};
  const Vec3 p = transform().position();
  const Vec3 corner{p.x - worldSize_.x * unitsPerCanvasUnit_ / 2,
                    p.y - worldSize_.y * unitsPerCanvasUnit_ / 2, p.z};
  const Vec3 s = cam->worldToScreenPoint(corner);
  return {s.x, s.y};
}

}  // namespace eng::ui
