#pragma once
// Finds components by an interface they implement besides Component: the one way the layers
// reach the neighbours that implement their ports.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace core {

// The first component of the world (inactive objects included) that implements I, with that
// component; {nullptr, nullptr} when there is none.
template <typename I>
std::pair<eng::Component*, I*> findInterfaceOwner(const eng::World& world) {
  for (eng::Component* c : world.findComponents<eng::Component>(true))
    if (auto* i = dynamic_cast<I*>(c)) return {c, i};
  return {nullptr, nullptr};
}

// The first component of the world (inactive objects included) that implements I.
template <typename I>
I* findInterface(const eng::World& world) {
  return findInterfaceOwner<I>(world).second;
}

// Every component of the world (inactive objects included) that implements I, with its
// component.
template <typename I>
std::vector<std::pair<eng::Component*, I*>> findInterfaces(const eng::World& world) {
  std::vector<std::pair<eng::Component*, I*>> out;
  for (eng::Component* c : world.findComponents<eng::Component>(true))
    if (auto* i = dynamic_cast<I*>(c)) out.emplace_back(c, i);
  return out;
}

// A neighbour found by findInterface and kept by a weak handle. What a search finds, or that
// it found nothing, is shared by every CachedInterface<I> of the world; a miss is remembered
// for two seconds of frames (neighbours are the scene's managers, made when it loads), so code
// that asks on every hit or every frame, in many objects at once, scans the world rarely while
// the neighbour is absent.
template <typename I>
class CachedInterface {
 public:
  I* get(const eng::World& world) const {
    if (!owner_.alive()) refresh(world);
    return owner_.alive() ? found_ : nullptr;
  }

 private:
  static constexpr std::uint64_t kMissFrames = 120;
  mutable eng::Handle<eng::Component> owner_;
  mutable I* found_ = nullptr;

  void refresh(const eng::World& world) const {
    eng::LookupMemo& shared = world.lookupMemo<I>();
    if (!shared.owner.alive()) {
      const std::uint64_t frame = world.time().frameCount;
      if (shared.missed && frame - shared.missFrame < kMissFrames) return;
      shared.owner = findInterfaceOwner<I>(world).first;
      shared.missed = !shared.owner.alive();
      if (shared.missed) shared.missFrame = frame;
    }
    owner_ = shared.owner;
    found_ = dynamic_cast<I*>(owner_.get());
  }
};

}  // namespace core
