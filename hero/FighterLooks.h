#pragma once
// What the hero and the PvP opponent share in how they look and strike: the attack trigger of
// each weapon type, and the sparks of an enchanted weapon.

#include "core/items/ItemKinds.h"

namespace eng {
class GameObject;
class ParticleSystem;
class World;
}  // namespace eng

namespace hero {

// The animator trigger of a plain attack with a weapon of this type.
const char* AttackTrigger(core::WEAPON_TYPE type);

// The weapon's aura (switched off until an enchanted weapon shows it), under the weapon sprite.
eng::ParticleSystem& AddWeaponAura(eng::World& world, eng::GameObject& weapon,
                                   const char* sortingLayer);

}  // namespace hero
