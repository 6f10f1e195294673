#pragma once
// Scene objects: a name, a tag, a layer, an activity flag, a transform, ordered children and
// components. The world (or the parent) owns every object; keep Handle<GameObject> across frames.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace eng {

class World;

class GameObject final : public Tracked {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs the hooks of every component whose activity changes before returning.
  void setActive(bool active);

  GameObject* parent() const { return parent_; }
  // Moves this object under `parent` (nullptr: to the scene root) at the end of its children.
  // keepWorldTransform keeps the world position, rotation and scale.
  void setParent(GameObject* parent, bool keepWorldTransform = true);
  std::size_t childCount() const { return children_.size(); }
  GameObject* child(std::size_t i) const {
    return i < children_.size() ? children_[i].get() : nullptr;
  }
  // Finds a descendant by name or "a/b/c" path; nullptr when absent.
  GameObject* find(std::string_view path) const;
  bool isDescendantOf(const GameObject& ancestor) const;
  int siblingIndex() const;
  // Moves this object to place `index` among its parent's children (clamped to the list);
  // a scene root keeps its place.
  void setSiblingIndex(int index);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }
  Handle<GameObject> handle() const { return this; }
  bool destroyed() const { return destroyMarked_; }

  // --- Components -----------------------------------------------------------------------
  template <typename T, typename... A>
  T& addComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    attachComponent(std::move(c));
    return ref;
  }
  Component& addComponent(std::unique_ptr<Component> c) { return attachComponent(std::move(c)); }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <typename T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (!c->destroyMarked_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    collect<T>(out, false, true);
    return out;
  }
  // This object first, then descendants depth-first; inactive ones only when asked.
  template <typename T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const auto& ch : children_)
      if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collect<T>(out, includeInactive, false);
    return out;
  }
  // This object first, then the nearest ancestor that has one.
  template <typename T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }

  // Calls onMessage(message) on every component of this object and its descendants
  // (descendants inactive in the hierarchy only when asked). No receiver is required.
  void broadcast(std::string_view message, bool includeInactive = false);
  // The same on this object's components only.
  void sendMessage(std::string_view message);

 private:
  friend class World;
  friend class Transform;
  Component& attachComponent(std::unique_ptr<Component> c);
  template <typename T>
  void collect(std::vector<T*>& out, bool includeInactive, bool selfOnly) const {
    if (!selfOnly && !includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (!c->destroyMarked_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    if (selfOnly) return;
    for (const auto& ch : children_)
      ch->collect<T>(out, includeInactive, false);
  }
  void collectHandles(std::vector<Handle<Component>>& out, bool includeInactive) const;

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyMarked_ = false;
  bool persistent_ = false;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
};

}  // namespace eng
