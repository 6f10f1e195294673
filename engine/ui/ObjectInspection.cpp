#include "engine/ui/ObjectInspection.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

namespace eng::ui {
namespace {

// The first object of that name or path, active or not.
GameObject* findAny(const World& world, std::string_view path) {
  const auto slash = path.find('/');
  if (slash != std::string_view::npos) {
    for (const auto& r : world.roots())
      if (r->name() == path.substr(0, slash))
        if (GameObject* o = r->find(path.substr(slash + 1))) return o;
    return nullptr;
  }
  auto search = [&](auto& self, GameObject& o) -> GameObject* {
    if (o.name() == path) return &o;
    for (std::size_t i = 0; i < o.childCount(); ++i)
      if (GameObject* f = self(self, *o.child(i))) return f;
    return nullptr;
  };
  for (const auto& r : world.roots())
    if (GameObject* f = search(search, *r)) return f;
  return nullptr;
}

}  // namespace

std::optional<ScriptedInput::ObjectState> inspectObject(const World& world, std::string_view name) {
  GameObject* o = world.find(name);
  if (!o) o = findAny(world, name);
  if (!o) return std::nullopt;
  ScriptedInput::ObjectState s;
  s.active = o->activeInHierarchy();
  if (const Selectable* sel = o->getComponent<Selectable>()) {
    s.interactable = sel->isInteractable();
    s.locked = s.active && !sel->interactable();
  }
  const Label* label = o->getComponent<Label>();
  if (!label) label = o->getComponentInChildren<Label>();
  if (label) s.text = label->text();
  return s;
}

}  // namespace eng::ui
