#pragma once
// The screen point of a world object with a collider, found by name: the centre of its
// collider's outline seen through the last-drawn camera on the screen whose culling mask holds
// the object's layer and whose view contains the point. Scripted taps use it for objects that
// are touched in the world rather than through the UI.

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

class World;

std::optional<Vec2> locateCollider(const World& world, std::string_view name);

}  // namespace eng
