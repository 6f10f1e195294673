#pragma once
// A fighter whose attack-effect animations sit beside it in the scene and are placed by the
// animation events of its body: the hero and the PvP opponent.

#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"

namespace hero {

// The six effects, in the order the animation events name them.
enum class AttackEffect { Stab, SlashUp, SlashDown, Spear1, Spear2, Claw };
inline constexpr int kAttackEffectCount = 6;

class AttackEffectOwner {
 public:
  virtual ~AttackEffectOwner() = default;
  // The effect's animation, or nullptr when the fighter has none.
  virtual eng::Animator* AttackEffectAnimator(AttackEffect effect) const = 0;
};

}  // namespace hero
