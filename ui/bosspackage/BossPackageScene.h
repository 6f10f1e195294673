#pragma once
// The boss-package part of scene "Main": the popup screen wired to UIManager, and one offer
// object per package standing in the world, seen through the lobby's view of them.

namespace eng {
class World;
}

namespace ui {

class UIManager;
class Screen;

// Builds the offers and wires `screen` (data/ui/bosspackage.json) to `manager`.
void BuildBossPackages(eng::World& world, UIManager& manager, Screen& screen);

}  // namespace ui
