#pragma once
// A neighbour found in the world by the interface it implements, kept by a weak handle. A
// miss is remembered for the rest of the frame, so code that asks on every hit scans the world
// at most once a frame when the neighbour is absent.

#include <cstdint>
#include <limits>

#include "core/interfaces/FindInterface.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace battle {

template <typename I>
class CachedInterface {
 public:
  I* get(const eng::World& world) const {
    if (owner_.alive()) return found_;
    const std::uint64_t frame = world.time().frameCount;
    if (missFrame_ == frame) return nullptr;
    for (eng::Component* c : world.findComponents<eng::Component>(true))
      if (auto* i = dynamic_cast<I*>(c)) {
        owner_ = c;
        found_ = i;
        return i;
      }
    missFrame_ = frame;
    found_ = nullptr;
    return nullptr;
  }

 private:
  mutable eng::Handle<eng::Component> owner_;
  mutable I* found_ = nullptr;
  mutable std::uint64_t missFrame_ = std::numeric_limits<std::uint64_t>::max();
};

}  // namespace battle
