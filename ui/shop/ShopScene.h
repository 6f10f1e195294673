#pragma once
// The shop view's part of scene "Main": the background camera cam_BG, the shelves as a
// world-space canvas under obj_Background_Shop seen through it, the lobby hero who walks
// beside the shelves, and the shop screen over them, wired to UIManager.

namespace eng {
class World;
}

namespace ui {

class UIManager;
class UI_Shop;

// Builds it all; the shop screen, or nullptr when a layout is faulty (logged).
UI_Shop* BuildShopView(eng::World& world, UIManager& manager);

}  // namespace ui
