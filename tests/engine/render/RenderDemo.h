#pragma once
// A scene that shows what the renderer can do: sprites on every sorting layer, a
// particle burst, a scrolling beam, world text, Korean and English labels with colour tags,
// a button that reacts, and a camera rendering into a texture shown by the UI. The renderer's
// tests take its picture and compare it with the stored reference.

namespace eng {
class World;
}

namespace eng::demo {

// Builds the demo's objects in the current world (call after GameWindow::open).
void buildRenderDemo(World& world);

}  // namespace eng::demo
