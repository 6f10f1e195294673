#pragma once
// Helpers shared by the hero's source files.

#include <memory>
#include <string_view>
#include <vector>

#include "core/skills/SkillData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace eng {
class World;
}

namespace hero::detail {

// elapsed / total clamped to 0..1 (1 for a total of 0 or less).
inline float clampedTime(float elapsed, float total) {
  return total > 0 ? eng::clamp01(elapsed / total) : 1;
}

// Casts the passive asset of card `num` for the hero; a missing asset is logged and casts
// nothing.
inline void castPassive(const std::vector<std::unique_ptr<core::SkillData>>& assets, int num,
                        std::string_view kind) {
  if (num >= 0 && static_cast<std::size_t>(num) < assets.size() && assets[num]) {
    assets[static_cast<std::size_t>(num)]->Cast(0);
    return;
  }
  eng::log::warning("hero: no {} passive asset for card {}; it casts nothing", kind, num);
}

// A copy of `source` for display only: its transforms, renderers and animators, nothing that
// acts (no behaviour, bodies, colliders or event subscriptions). Placed at the world origin
// and removed after `lifetime` seconds.
eng::GameObject* displayCopy(eng::World& world, const eng::GameObject& source, float lifetime);

}  // namespace hero::detail
