#pragma once
// Registers the game's scenes and builds what every scene needs.

namespace eng {
class World;
}

namespace app {

constexpr int kBootScene = 0;
constexpr int kMainScene = 1;
constexpr int kOpeningScene = 2;

void registerScenes(eng::World& world);

}  // namespace app
