#pragma once
// The one rule of the game's managers: the first one created is the instance, and a later one
// removes its own object at once, so every manager sits on an object of its own. Held by
// handle, the instance reads null as soon as its object is gone. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace core {

// Destroys the object of a manager that came second.
void removeSecondManager(eng::Component& manager);

template <typename T>
class ManagerInstance {
 public:
  T* get() const { return handle_.get(); }

  // From the manager's onCreate: true when `manager` is the instance. Otherwise its object is
  // on its way out and onCreate must stop.
  bool claim(T& manager) {
    const T* current = handle_.get();
    if (current && current != &manager) {
      removeSecondManager(manager);
      return false;
    }
    handle_ = &manager;
    return true;
  }

  // From the manager's onDestroy.
  void release(const T& manager) {
    if (handle_.get() == &manager) handle_.reset();
  }

 private:
  eng::Handle<T> handle_;
};

}  // namespace core
