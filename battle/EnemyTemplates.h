#pragma once
// Registers the templates of the tower battle (data/battle/enemies.json): "Monster",
// "Monster2", the elite kinds ("Golam", "Priest", "Assassin", "Archer", "Bomber", "Artillery",
// "Charger"), the bosses "Boss_T1" .. "Boss_T5", "Chest", and the loot and effects "Skull",
// "Blood", "Kill_Effect" and "DamageEffect". Call before the pools are built.

#include <string_view>

namespace eng {
class World;
}

namespace battle {

// false (logged) when the data is missing or malformed; templates read so far stay.
bool RegisterEnemyTemplates(eng::World& world, std::string_view resource = "battle/enemies");

}  // namespace battle
