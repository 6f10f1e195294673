#pragma once
// Components: behaviour attached to a GameObject. The world calls the hooks below.
//
// Lifecycle, in this order:
//  1. onCreate   once. Inside instantiation (or addComponent) when the object is active in the
//                hierarchy; for an object created inactive, at its first activation. While a
//                scene or template is being built, every onCreate of it runs after the whole
//                tree exists, and all of a loaded scene's onCreate run before any onStart.
//  2. onEnable   each time the component becomes enabled while its object is active in the
//                hierarchy, the first time included (right after onCreate).
//                Switching an object on runs pending onCreate and onEnable before returning.
//  3. onStart    once, before the first onUpdate, at the start of the next frame's update
//                phase after the component was first enabled.
//  4. onUpdate   every frame while enabled and active, in start order.
//  5. onLateUpdate  every frame, after all onUpdate, delayed calls and sequences.
//  6. onDisable  when disabled or when the object leaves the active hierarchy; the object's
//                sequences stop at that moment (disabling only the component keeps them).
//  7. onDestroy  at the frame's flush point after destroy() (only if onCreate ran).
//  8. onQuit     when the application quits, before everything is destroyed.
// Adding and destroying objects is safe in any hook: lists are changed only at fixed points.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

namespace eng {

class GameObject;
class Transform;
class World;
struct Time;
class Random;

class Component : public Tracked {
 public:
  Component() = default;
  // A copy (for cloning) takes the settings, never the runtime state.
  Component(const Component& o) : Tracked(o), enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  const Time& time() const;
  Random& random() const;
  const std::string& name() const;  // the object's name

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool created() const { return created_; }
  bool started() const { return started_; }
  Handle<Component> handle() const { return this; }

  // --- Timed sequences -------------------------------------------------------------------
  // Runs `s` up to its first wait now. On an object inactive in the hierarchy it logs and
  // returns an empty handle.
  SequenceHandle startSequence(Sequence s);
  // Safe on an empty or finished handle; clears the handle.
  void stopSequence(SequenceHandle& h);
  // Stops the sequences started on this component (not delayed calls).
  void stopAllSequences();
  bool isRunning(const SequenceHandle& h) const;
  std::size_t runningSequenceCount() const { return sequences_.size(); }

  // --- Delayed calls by name (scaled time) -------------------------------------------------
  // Not stopped by stopAllSequences nor by deactivation; dropped when the component is destroyed.
  void invoke(std::string callName, float delay, std::function<void()> fn);
  void invokeRepeating(std::string callName, float delay, float rate, std::function<void()> fn);
  void cancelInvoke(std::string_view callName);
  void cancelAllInvokes();
  bool isInvoking(std::string_view callName) const;

  // --- Messages by name ---------------------------------------------------------------------
  // Receives GameObject::broadcast / sendMessage; unknown names are ignored.
  virtual void onMessage(std::string_view message) { (void)message; }

  // Cloning support: components that can be cloned derive from Cloneable<T>.
  virtual std::unique_ptr<Component> clone() const { return nullptr; }

 protected:
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  // The bodies here do nothing, and the world stops calling a component whose onUpdate or
  // onLateUpdate reached them (it has no override of its own): most of a scene's components
  // then cost nothing a frame. So an override never calls these two bodies.
  virtual void onUpdate() { noUpdate_ = true; }
  virtual void onLateUpdate() { noLateUpdate_ = true; }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onQuit() {}

 private:
  friend class World;
  friend class GameObject;
  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool enableCalled_ = false;  // onEnable ran and onDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool pendingBuild_ = false;  // hooks wait for the end of a scene/template build
  bool destroyMarked_ = false;
  bool destroyedHookRan_ = false;
  bool noUpdate_ = false;      // onUpdate is the empty base body
  bool noLateUpdate_ = false;  // onLateUpdate is the empty base body
  int updateIndex_ = -1;
  std::vector<SequenceEntry*> sequences_;
};

// Base for components that can be cloned with their current field values.
template <typename Derived, typename Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

// Exact-kind test (no walk up the class chain).
template <typename T>
bool isExactly(const Component& c) {
  return typeid(c) == typeid(T);
}

}  // namespace eng
