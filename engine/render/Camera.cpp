/*
 * Maps between world units and target pixels for an orthographic view, and picks the active
 * cameras out of a world. The viewport's share of the full target gives the pixel size, its aspect
 * widens the half height into a world rectangle, and both point conversions work from that
 * rectangle, so one undoes the other.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace eng {

void Camera::setTargetTexture(std::string name, int width, int height) {
  target_ = std::move(name);
  targetW_ = std::max(1, width);
  targetH_ = std::max(1, height);
}

void Camera::setScreenSize(int width, int height) {
  screenW_ = std::max(1, width);
  screenH_ = std::max(1, height);
}

// The floor of 1 keeps aspect() from dividing by zero when the viewport is tiny. A 720 pixel
// target with viewport width 0.5 gives 360.
int Camera::pixelWidth() const {
  return std::max(1, static_cast<int>(std::lround(viewport_.width * fullWidth())));
}

int Camera::pixelHeight() const {
  return std::max(1, static_cast<int>(std::lround(viewport_.height * fullHeight())));
}

float Camera::aspect() const {
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

// With the defaults, 720 by 1280 and a half height of 5, the aspect is 0.5625 and the half width
// 2.8125.
void Camera::worldBounds(float& left, float& bottom, float& right, float& top) const {
  const Vec3 c = transform().position();
  const float halfH = orthographicSize_;
  const float halfW = halfH * aspect();
  left = c.x - halfW;
  right = c.x + halfW;
  bottom = c.y - halfH;
  top = c.y + halfH;
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  float l, b, r, t;
  worldBounds(l, b, r, t);
  // Pixels per world unit, 1280 / 10 = 128 with the defaults. One scale serves both axes because
  // the half width comes from the pixel aspect.
  const float scale = pixelHeight() / (2 * orthographicSize_);
  const float vx = viewport_.x * fullWidth();
  const float vy = viewport_.y * fullHeight();
  return {vx + (world.x - l) * scale, vy + (world.y - b) * scale,
          world.z - transform().position().z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  float l, b, r, t;
  worldBounds(l, b, r, t);
  const float scale = pixelHeight() / (2 * orthographicSize_);
  const float vx = viewport_.x * fullWidth();
  const float vy = viewport_.y * fullHeight();
  return {l + (screen.x - vx) / scale, b + (screen.y - vy) / scale,
          transform().position().z + screen.z};
}

Camera* Camera::main(const World& world) {
  for (GameObject* o : world.findAllWithTag(kMainTag))
    if (auto* c = o->getComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
  return nullptr;
}

void Camera::onEnable() {
  // Without a render system the camera keeps the screen size it already has.
  if (const RenderSystem* renderer = world().service<RenderSystem>())
    setScreenSize(renderer->screenWidth(), renderer->screenHeight());
}

std::vector<Camera*> Camera::all(const World& world) {
  std::vector<Camera*> out;
  for (Camera* c : world.findComponents<Camera>())
    if (c->isActiveAndEnabled()) out.push_back(c);
  // Stable, so cameras of equal depth stay in the order the world listed them.
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  return out;
}

}  // namespace eng
