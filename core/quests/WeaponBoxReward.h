#pragma once
// The weapon box of a quest reward: the inventory screen's AddWeaponBox(0, false) where the
// scene has one, else one weapon box of the reached level added to the chest list with the
// lobby counter refreshed.

namespace eng {
class World;
}

namespace core {

// False when the scene has neither the screen nor the inventory (nothing was added).
bool GrantFreeWeaponBox(eng::World& world);

}  // namespace core
