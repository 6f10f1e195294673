#pragma once
// A search of the scene tree by name for the first object a test accepts: by a plain name
// anywhere (depth-first from the roots), or by an "a/b" path from a root. Inactive objects
// are searched only when asked.

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

template <typename Accept>
GameObject* findNamed(const World& world, std::string_view path, bool includeInactive,
                      Accept accept) {
  const auto usable = [&](GameObject& o) {
    return (includeInactive || o.activeInHierarchy()) && accept(o);
  };
  const auto slash = path.find('/');
  if (slash != std::string_view::npos) {
    for (const auto& r : world.roots())
      if (r->name() == path.substr(0, slash))
        if (GameObject* o = r->find(path.substr(slash + 1)); o && usable(*o)) return o;
    return nullptr;
  }
  const auto search = [&](const auto& self, GameObject& o) -> GameObject* {
    if (!includeInactive && !o.activeInHierarchy()) return nullptr;
    if (o.name() == path && usable(o)) return &o;
    for (std::size_t i = 0; i < o.childCount(); ++i)
      if (GameObject* f = self(self, *o.child(i))) return f;
    return nullptr;
  };
  for (const auto& r : world.roots())
    if (GameObject* f = search(search, *r)) return f;
  return nullptr;
}

}  // namespace eng
