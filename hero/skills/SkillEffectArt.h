#pragma once
// The pictures of the weapon-skill effects as procedural art: spirit parts per weapon type and
// bubble count, waves, swords, thorns, flash, rake, storm, beam and flares, thunder, fist, spear
// and the god strikes. Drawn into the world's art library once (nothing without a renderer).

#include "engine/core/Json.h"

namespace eng {
class World;
}

namespace hero {

// Every definition, in the art library's format.
eng::Json SkillEffectArtDefinitions();
void LoadSkillEffectArt(eng::World& world);

}  // namespace hero
