#include "engine/physics/ColliderLocator.h"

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

// The first active object of that name (or path from a root) that has an enabled collider.
Collider* findCollider(const World& world, std::string_view path) {
  const auto slash = path.find('/');
  if (slash != std::string_view::npos) {
    GameObject* o = world.find(path);
    return o ? activeCollider(*o) : nullptr;
  }
  auto search = [&](auto& self, GameObject& o) -> Collider* {
    if (!o.activeInHierarchy()) return nullptr;
    if (o.name() == path)
      if (Collider* c = activeCollider(o)) return c;
    for (std::size_t i = 0; i < o.childCount(); ++i)
      if (Collider* c = self(self, *o.child(i))) return c;
    return nullptr;
  };
  for (const auto& r : world.roots())
    if (Collider* c = search(search, *r)) return c;
  return nullptr;
}

Vec2 shapeCentre(const ColliderShape& s) {
  if (s.kind == ColliderShape::Kind::Circle || s.points.empty()) return s.center;
  Vec2 sum{};
  for (Vec2 p : s.points)
    sum = sum + p;
  return sum * (1.0f / static_cast<float>(s.points.size()));
}

}  // namespace

std::optional<Vec2> locateCollider(const World& world, std::string_view name) {
  const Collider* c = findCollider(world, name);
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
    const float left = v.x * static_cast<float>(cam.pixelWidth()) / v.width;
    const float bottom = v.y * static_cast<float>(cam.pixelHeight()) / v.height;
    if (s.x >= left && s.x <= left + static_cast<float>(cam.pixelWidth()) && s.y >= bottom &&
        s.y <= bottom + static_cast<float>(cam.pixelHeight()))
      return Vec2{s.x, s.y};
  }
  return std::nullopt;
}

}  // namespace eng
