/*
 * Keeps the tree of scene objects: parents own children through unique_ptr, while the world owns
 * the roots. Changes of parent or activity end in World::refreshActivity, which brings the
 * hierarchy's activity up to date. Messages go to a list of handles gathered beforehand, so
 * receivers may change the tree while it is being walked.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Children and components go in reverse order of creation.
  while (!children_.empty())
    children_.pop_back();
  // The children are gone by now, but world_ and transform_ still exist for component destructors
  // that reach back to this object.
  while (!components_.empty())
    components_.pop_back();
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->refreshActivity(*this);
}

void GameObject::setParent(GameObject* newParent, bool keepWorldTransform) {
  if (newParent == parent_) return;
  // A cycle would cut the subtree off from the roots and make it own itself.
  if (newParent && (newParent == this || newParent->isDescendantOf(*this))) {
    log::error("cannot parent \"{}\" under its own descendant \"{}\"", name_, newParent->name_);
    return;
  }
  // Read before detaching, because the world pose depends on the old parent.
  const Vec3 pos = transform_.position();
  const float rot = transform_.rotation();
  const Vec3 scale = transform_.lossyScale();
  // Ownership rests in self until the new list takes it; letting it go would destroy this object.
  std::unique_ptr<GameObject> self = world_->detach(*this);
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
  } else {
    parent_ = nullptr;
    world_->attachRoot(std::move(self));
  }
  if (keepWorldTransform) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    // World scale 6 under a parent of scale 2 gives local scale 3; a parent scale of 0 leaves 6
    // instead of dividing by zero.
    const Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3::one();
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    transform_.setLocalScale(
        {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)});
  }
  world_->refreshActivity(*this);
}

GameObject* GameObject::find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    // Only direct children are compared, and the first match wins: if it lacks the rest of the
    // path, a later sibling of the same name is not tried.
    for (const auto& ch : cur->children_) {
      if (ch->name_ == part) {
        next = ch.get();
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path never leaves this object and counts as not found.
  return cur == this ? nullptr : const_cast<GameObject*>(cur);
}

bool GameObject::isDescendantOf(const GameObject& ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

int GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : world_->roots();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  const int from = siblingIndex();
  if (from < 0) return;
  const int last = static_cast<int>(list.size()) - 1;
  const int to = index < 0 ? 0 : (index > last ? last : index);
  if (to == from) return;
  // Moved out first, since erasing a filled slot would destroy the object. Moving A to 2 in A B C
  // D leaves B C D, then B C A D, so the index is the final place.
  std::unique_ptr<GameObject> self = std::move(list[static_cast<std::size_t>(from)]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(self));
}

Component& GameObject::attachComponent(std::unique_ptr<Component> c) {
  Component& ref = *c;
  // Set before componentAdded, since hooks run from there may use the object.
  ref.object_ = this;
  components_.push_back(std::move(c));
  world_->componentAdded(ref);
  return ref;
}

void GameObject::collectHandles(std::vector<Handle<Component>>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_)
    if (!c->destroyMarked_) out.emplace_back(c.get());
  for (const auto& ch : children_)
    ch->collectHandles(out, includeInactive);
}

void GameObject::broadcast(std::string_view message, bool includeInactive) {
  // Handles rather than pointers: a receiver destroyed by an earlier message resolves to null and
  // is skipped.
  std::vector<Handle<Component>> targets;
  collectHandles(targets, includeInactive);
  for (const auto& h : targets)
    if (Component* c = h.get()) c->onMessage(message);
}

void GameObject::sendMessage(std::string_view message) {
  std::vector<Handle<Component>> targets;
  // Unlike broadcast, this does not test activity, so an inactive object's components receive the
  // message too.
  for (const auto& c : components_)
    if (!c->destroyMarked_) targets.emplace_back(c.get());
  for (const auto& h : targets)
    if (Component* c = h.get()) c->onMessage(message);
}

}  // namespace eng
