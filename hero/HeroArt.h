#pragma once
// The hero's pictures as procedural art: the armour pieces (head, body, legs) and shields of
// every card, the weapons of every type, grade and tier (and their inventory icons), the demon
// look, the attack effects, the guard flash, the shield skill, the trophies. The names are the
// item data's (data/items: "sword_t2_legendary", "armor_5_head", "shield_3") plus the hero's
// own ("hero_slash", "hero_demon_body", ...). A sprite's look follows its name: the grade picks
// the colours, the tier adds ornaments, the card number shifts the hue.

#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace eng {
class ArtLibrary;
class World;
}  // namespace eng

namespace hero {

// Every definition, in the art library's format ({"name": {"size": ..., "shapes": [...]}}).
eng::Json HeroArtDefinitions();
// The names HeroArtDefinitions defines.
std::vector<std::string> HeroArtNames();
// Draws them into the world's art library once (nothing without a renderer).
void LoadHeroArt(eng::World& world);

}  // namespace hero
