#pragma once
// Builds the boot scene (scene 0): a dark backdrop, the game's title, the load progress bar and
// the loading dots, with GoToDemeScene on the root, which starts the boot when the scene runs;
// and the SDK's set of scene objects, kept across loads (DemoScene/Script/SdkSet.h).

#include <string_view>

namespace eng {
class World;
}

namespace Quorvex {

void BuildBootScene(eng::World& world, std::string_view title);

}  // namespace Quorvex
