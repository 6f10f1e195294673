#pragma once
// Base of the 2D colliders. A collider moves with the nearest RigidBody on its object or an
// ancestor; without one it stands still where its object is (and follows the object when code
// or a parent moves it). Enabling and disabling the component adds and removes it from the
// simulation: a disabled collider raises no contacts and no query finds it.
// Its object's tag and layer are read live; a layer change applies to the next query and step.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/ColliderShape.h"

namespace eng {

class RigidBody;
class PhysicsWorld;
namespace detail {
struct FixtureLink;
struct PhysicsCore;
}  // namespace detail

class Collider : public Component {
 public:
  Collider();
  // Settings only; the copy joins the simulation when its own object wakes.
  Collider(const Collider& o);
  ~Collider() override;

  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);

  const std::string& tag() const { return gameObject().tag(); }
  int layer() const { return gameObject().layer(); }
  // The body this collider moves with; nullptr when it stands alone.
  RigidBody* attachedBody() const;
  // The nearest T on this collider's object or its ancestors (the fighter a hit belongs to).
  template <typename T>
  T* componentInParents() const {
    return gameObject().getComponentInParent<T>();
  }

  // The outline in the object's local space.
  virtual ColliderShape localShape() const = 0;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  // Subclasses call this after changing their geometry.
  void shapeChanged();

 private:
  friend struct detail::PhysicsCore;
  friend class PhysicsWorld;
  friend class RigidBody;
  bool trigger_ = false;
  Vec2 offset_{};
  std::unique_ptr<detail::FixtureLink> link_;
};

}  // namespace eng
