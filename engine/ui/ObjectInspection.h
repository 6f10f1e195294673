#pragma once
// What a script's checks see of an object found by name or "a/b" path: whether it is active
// in the hierarchy, whether its widget takes input, whether it is shown but locked (a widget
// that is active and not interactable) and the text of its label (its own, else the first
// active one below it). An active object of that name is preferred to an inactive one.

#include <optional>
#include <string_view>

#include "engine/input/ScriptedInput.h"

namespace eng {
class World;
}

namespace eng::ui {

std::optional<ScriptedInput::ObjectState> inspectObject(const World& world, std::string_view name);

}  // namespace eng::ui
