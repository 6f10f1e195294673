#pragma once
// Adds the user interface's part of scene "Main": UIManager with its screens (the heads-up
// display, the lobby) and the hero's display, and the templates the screens' pools copy.

namespace eng {
class World;
}

namespace ui {

void BuildMainSceneUI(eng::World& world);
// The flying loot icon of pool "GoldSkull"; call before "Main" is built.
void RegisterUiTemplates(eng::World& world);

}  // namespace ui
