/*
 * Walks the world's HeroDisplay components in the order found and returns the first that is no
 * front display.
 */
#include "hero/HeroDisplay.h"

#include "core/interfaces/FindInterface.h"

namespace hero {

SceneDisplay sceneHeroDisplay(const eng::World& world) {
  for (auto [component, display] : core::findInterfaces<HeroDisplay>(world))
    if (!dynamic_cast<FrontHeroDisplay*>(display)) return {component, display};
  return {};
}

}  // namespace hero
