#pragma once
// A neighbour found in the world by the interface it implements, kept by a weak handle. A
// miss is remembered for two seconds of frames (neighbours are the scene's managers, made
// when it loads), so code that asks on every hit or every frame, in many objects at once,
// scans the world rarely while the neighbour is absent.

#include <cstdint>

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
    if (missed_ && frame - missFrame_ < kMissFrames) return nullptr;
    for (eng::Component* c : world.findComponents<eng::Component>(true))
      if (auto* i = dynamic_cast<I*>(c)) {
        owner_ = c;
        found_ = i;
        return i;
      }
    missed_ = true;
    missFrame_ = frame;
    found_ = nullptr;
    return nullptr;
  }

 private:
  mutable eng::Handle<eng::Component> owner_;
  mutable I* found_ = nullptr;
  static constexpr std::uint64_t kMissFrames = 120;
  mutable bool missed_ = false;
  mutable std::uint64_t missFrame_ = 0;
};

}  // namespace battle
