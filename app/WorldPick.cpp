#include "app/WorldPick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

// A point, as the physics queries take circles: well under a pixel of the picture.
constexpr float kPointRadius = 0.001f;

}  // namespace

eng::GameObject* PickWorldObject(eng::PhysicsWorld& physics, eng::Vec2 worldPoint) {
  const unsigned mask = eng::layers::mask(eng::layers::byName("Lobby"));
  for (eng::Collider* c : physics.overlapCircle(worldPoint, kPointRadius, mask))
    if (c->enabled() && c->gameObject().activeInHierarchy()) return &c->gameObject();
  return nullptr;
}

void WireWorldPick(eng::ui::UiSystem& ui, eng::PhysicsWorld& physics) {
  ui.setWorldPick(
      [&physics](eng::Vec2 worldPoint) { return PickWorldObject(physics, worldPoint); });
}

}  // namespace app
