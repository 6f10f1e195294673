#pragma once
// The 2D physics of one world, as a frame service. Each fixed step (1/60 s of scaled time, so
// none at time scale 0) it hands moved transforms to the bodies, steps the simulation, writes
// the bodies back to their transforms and then delivers the contacts queued during the step to
// the ContactReceiver components of the objects involved.
//
//   eng::PhysicsWorld physics(engine);   // registers itself with the engine and its world
//   if (auto hit = physics.raycast(origin, {1, 0}, 10, eng::layers::mask(enemyLayer)))
//
// Queries see the transforms as they are now, include triggers, and skip disabled colliders.
// Destroy it before its engine.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class Collider;
namespace detail {
struct PhysicsCore;
}

class PhysicsWorld final : public FrameService {
 public:
  // Takes the layer matrix of the layer data (engine/core/LayerData.h).
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void fixedStep(World& world, float dt) override;

  Vec2 gravity() const;
  void setGravity(Vec2 gravity);
  const LayerMatrix& layerMatrix() const;
  void setLayerMatrix(const LayerMatrix& matrix);

  // --- Queries (layer masks as built by layers::mask) -------------------------------------
  // Every collider within `radius` of `center`, nearest first.
  std::vector<Collider*> overlapCircle(Vec2 center, float radius, unsigned layerMask = kAllLayers);
  // The first collider the ray meets within `distance`; a collider holding the origin is met at
  // distance 0.
  std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction, float distance,
                                    unsigned layerMask = kAllLayers);
  // Every collider the ray crosses, nearest first.
  std::vector<RaycastHit> raycastAll(Vec2 origin, Vec2 direction, float distance,
                                     unsigned layerMask = kAllLayers);
  // A circle moved from `origin` along `direction` for `distance` (0: where it stands).
  std::optional<RaycastHit> circleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                       unsigned layerMask = kAllLayers);
  std::vector<RaycastHit> circleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                        unsigned layerMask = kAllLayers);

  // --- Debug outlines (off by default) ----------------------------------------------------
  bool debugDrawEnabled() const { return debugDraw_; }
  void setDebugDrawEnabled(bool enabled) { debugDraw_ = enabled; }
  // Outlines of every collider in the simulation, in world units.
  void drawDebug(PhysicsDebugDraw& draw) const;

  // For the components of engine/physics.
  detail::PhysicsCore& internals() { return *core_; }

 private:
  Engine& engine_;
  std::unique_ptr<detail::PhysicsCore> core_;
  bool debugDraw_ = false;
};

}  // namespace eng
