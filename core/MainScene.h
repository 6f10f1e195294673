#pragma once
// Builds scene "Main": the lobby and the towers, with the game's managers.

namespace eng {
class World;
}

namespace core {

void buildMainScene(eng::World& world);

}  // namespace core
