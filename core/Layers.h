#pragma once
// The game's layers. Their names and numbers live in the layer data (data/physics/layers.json);
// each is looked up by name in the engine's table once and then kept as a plain number, as the
// battle tests layers on every contact and query.

namespace core::layers {

int player();
int monster();
// Elites, chests and bosses.
int named();
int floor();
// Walls that stop the hero, not the enemies.
int wall();
// Pieces of broken bodies: they only meet the ground.
int ragdoll();
// The hero's summoned shield: it meets only minions and elites.
int shield();

}  // namespace core::layers
