#pragma once
// What the elite kinds' attacks share: the fighter a collider belongs to, and a blast that
// hits the fighters around a point.

#include "battle/NamedKind.h"
#include "engine/core/Math.h"

namespace eng {
class Collider;
class World;
}  // namespace eng

namespace hero {
class CharacterController;
}

namespace battle {

// The hero, else the PvP opponent, the collider belongs to (on its object or a parent);
// nullptr for any other collider.
hero::CharacterController* FighterOf(const eng::Collider& collider);
// The PvP opponent when this floor is the opponent's in a match, else the hero (either may
// be nullptr).
hero::CharacterController* TargetFighter(bool onOpponentFloor);
// Every live fighter with a collider on the layer "Player" within `radius` of `at` takes one
// normal hit of 1 and a knock-back (Push(true, false, 1)), once however many of its colliders
// are in range; then the battle camera shakes (0.3 for 0.5 s). Returns the fighters hit.
int Blast(eng::World& world, eng::Vec2 at, float radius);
// The elite kind of a fighter (Named or one of the four attacking kinds); NONE for the rest.
NAMED EliteKindOf(const hero::CharacterController& fighter);
// Keeps an elite that holds its distance (archer, artillery) in its place. Elites slide
// without friction, as minions do, but between these two's walks nothing sets their speed:
// the push of a dashing hero would carry them off the floor's right end, out of reach, and
// the floor could never be cleared. Called from onUpdate, after the physics step and before
// the sequences that set a walk's speed, it drops what a contact left of the sideways speed.
void HoldStill(hero::CharacterController& elite);

}  // namespace battle
