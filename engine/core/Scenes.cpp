/*
 * Stores scene definitions in a vector and finds them by linear scan. The returned pointers point
 * into that vector, so do not keep them across add().
 */
#include "engine/core/Scenes.h"

#include <algorithm>

namespace eng {

void SceneRegistry::add(SceneDef def) {
  // A repeated index replaces the earlier scene. Names are not compared; byName() returns the
  // earliest added match.
  std::erase_if(scenes_, [&](const SceneDef& s) { return s.index == def.index; });
  scenes_.push_back(std::move(def));
}

const SceneDef* SceneRegistry::byIndex(int index) const {
  for (const auto& s : scenes_)
    if (s.index == index) return &s;
  return nullptr;
}

const SceneDef* SceneRegistry::byName(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace eng
