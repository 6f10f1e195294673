#pragma once
// Finds components by an interface they implement besides Component.

#include <utility>
#include <vector>

#include "engine/core/World.h"

namespace core {

// The first component of the world (inactive objects included) that implements I.
template <typename I>
I* findInterface(const eng::World& world) {
  for (eng::Component* c : world.findComponents<eng::Component>(true))
    if (auto* i = dynamic_cast<I*>(c)) return i;
  return nullptr;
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

}  // namespace core
