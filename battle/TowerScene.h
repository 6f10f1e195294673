#pragma once
// Builds the tower of scene "Main" from data/battle/tower.json: the Tower with its six floors
// (ring floors "Floor0" .. "Floor4" and "FloorTop"), each with its ground, walls, barrier and
// scenery, and the screen blinds. When it starts, the tower becomes GameManager.currentTower
// unless the scene set another.

#include <string_view>

namespace eng {
class World;
}

namespace battle {

class Tower;

Tower& BuildTower(eng::World& world, std::string_view resource = "battle/tower");

}  // namespace battle
