#pragma once
// Adds the user interface's part of scene "Main": UIManager with its lobby objects and the
// hero's display.

namespace eng {
class World;
}

namespace ui {

void BuildMainSceneUI(eng::World& world);

}  // namespace ui
