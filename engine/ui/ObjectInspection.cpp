/*
 * Looks up an object by name and copies its state into a snapshot for scripted input, or returns
 * nullopt when no object is found.
 */
#include "engine/ui/ObjectInspection.h"

#include "engine/core/FindNamed.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

namespace eng::ui {

std::optional<ScriptedInput::ObjectState> inspectObject(const World& world, std::string_view name) {
  GameObject* o = world.find(name);
  if (!o) o = findNamed(world, name, true, [](const GameObject&) { return true; });
  if (!o) return std::nullopt;
  ScriptedInput::ObjectState s;
  s.active = o->activeInHierarchy();
  // Without a Selectable, both flags keep the defaults of ObjectState.
  if (const Selectable* sel = o->getComponent<Selectable>()) {
    s.interactable = sel->isInteractable();
    // Reads the widget's own interactable() flag, unlike the line above; an inactive object is not
    // reported as locked.
    s.locked = s.active && !sel->interactable();
  }
  const Label* label = o->getComponent<Label>();
  if (!label) label = o->getComponentInChildren<Label>();
  if (label) s.text = label->text();
  return s;
}

}  // namespace eng::ui
