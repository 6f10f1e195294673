#include "hero/WeaponAuraColors.h"

#include <algorithm>
#include <cstddef>

namespace hero {

const std::array<eng::Color, 13>& DefaultAuraColors() {
  // From a pale blue through green, gold and red to the violet of the highest enchants.
  static const std::array<eng::Color, 13> colors = {{
      {0.55f, 0.85f, 1.0f, 1},
      {0.35f, 0.7f, 1.0f, 1},
      {0.3f, 1.0f, 0.6f, 1},
      {0.55f, 1.0f, 0.25f, 1},
      {1.0f, 0.95f, 0.3f, 1},
      {1.0f, 0.75f, 0.2f, 1},
      {1.0f, 0.55f, 0.15f, 1},
      {1.0f, 0.3f, 0.2f, 1},
      {1.0f, 0.2f, 0.45f, 1},
      {1.0f, 0.3f, 0.8f, 1},
      {0.8f, 0.35f, 1.0f, 1},
      {0.6f, 0.3f, 1.0f, 1},
      {1.0f, 1.0f, 1.0f, 1},
  }};
  return colors;
}

eng::Color DefaultWeaponAuraColor(int index) {
  return DefaultAuraColors()[static_cast<std::size_t>(std::clamp(index, 0, 12))];
}

}  // namespace hero
