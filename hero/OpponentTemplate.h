#pragma once
// Builds the PvP opponent of scene "Main" from data/hero/opponent.json: a fighter named with
// "AI" (its pets recognise it by that), the hero's body with its own equipment parts, its five
// pets, five trophies, the summoned shield, the attack and guard effects and a ragdoll. It
// starts switched off; GameManager switches it on for a match. It becomes
// GameManager.aiController. Also the hero's five pets (BuildHeroPets).

#include <string_view>

namespace eng {
class World;
}

namespace hero {

class AIController;
class PlayerController;

AIController* BuildOpponent(eng::World& world, std::string_view resource = "hero/opponent");
// The hero's pets, beside it; each hides itself unless owned.
void BuildHeroPets(eng::World& world, PlayerController& hero);

}  // namespace hero
