/*
 * Turns an object's name into a screen point. The name leads to the object's first enabled
 * collider, the centre of its outline goes to world space, and the cameras are then tried from
 * last to first until one shows that point. Any step that finds nothing ends in nullopt.
 */
#include "engine/physics/ColliderLocator.h"

#include "engine/core/FindNamed.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace eng {
namespace {

Collider* activeCollider(const GameObject& o) {
  for (Collider* c : o.getComponents<Collider>())
    if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

Vec2 shapeCentre(const ColliderShape& s) {
  // An empty polygon falls back to center, which also keeps the average below from dividing by
  // zero. Corners (0,0), (2,0), (2,1), (0,1) average to (1, 0.5).
  if (s.kind == ColliderShape::Kind::Circle || s.points.empty()) return s.center;
  Vec2 sum{};
  for (Vec2 p : s.points)
    sum = sum + p;
  return sum * (1.0f / static_cast<float>(s.points.size()));
}

}  // namespace

std::optional<Vec2> locateCollider(const World& world, std::string_view name) {
  const GameObject* o = findNamed(world, name, false,
                                  [](const GameObject& g) { return activeCollider(g) != nullptr; });
  const Collider* c = o ? activeCollider(*o) : nullptr;
  if (!c) return std::nullopt;
  const Vec2 local = shapeCentre(c->localShape());
  const Vec3 point = c->gameObject().transform().transformPoint(Vec3{local, 0});
  const unsigned layerBit = layers::mask(c->layer());
  const auto cams = Camera::all(world);
  for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
    const Camera& cam = **it;
    if (!cam.targetTexture().empty() || !(cam.cullingMask() & layerBit)) continue;
    const Vec3 s = cam.worldToScreenPoint(point);
    const ViewRect& v = cam.viewport();
    // Dividing by the view's share gives the full screen width: x 0.5, width 0.5 and 400 pixels
    // make 800, so left is 400.
    const float left = v.x * static_cast<float>(cam.pixelWidth()) / v.width;
    const float bottom = v.y * static_cast<float>(cam.pixelHeight()) / v.height;
    if (s.x >= left && s.x <= left + static_cast<float>(cam.pixelWidth()) && s.y >= bottom &&
        s.y <= bottom + static_cast<float>(cam.pixelHeight()))
      return Vec2{s.x, s.y};
  }
  return std::nullopt;
}

}  // namespace eng
