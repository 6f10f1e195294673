#pragma once
// Pointer picks of objects standing in the world (the lobby's boss-package offers, on the
// "Lobby" layer): the collider under the pointer's world point.

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class PhysicsWorld;
namespace ui {
class UiSystem;
}
}  // namespace eng

namespace app {

// The tappable object at a world point, or nullptr.
eng::GameObject* PickWorldObject(eng::PhysicsWorld& physics, eng::Vec2 worldPoint);
// Makes the UI system's presses that miss the UI pick through PickWorldObject.
void WireWorldPick(eng::ui::UiSystem& ui, eng::PhysicsWorld& physics);

}  // namespace app
