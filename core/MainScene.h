#pragma once
// Builds the game's part of scene "Main": its managers. The tower, the hero and the user
// interface add theirs on top.

namespace eng {
class World;
}

namespace core {

void buildMainScene(eng::World& world);

}  // namespace core
