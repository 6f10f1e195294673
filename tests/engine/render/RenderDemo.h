#pragma once
// A development scene that shows what the renderer can do: sprites on every sorting layer, a
// particle burst, a scrolling beam, world text, Korean and English labels with colour tags,
// a button that reacts, and a camera rendering into a texture shown by the UI
// (fivetowers --demo render).

namespace eng {
class World;
}

namespace eng::platform {

// Builds the demo's objects in the current world (call after GameWindow::open).
void buildRenderDemo(World& world);

}  // namespace eng::platform
