#pragma once
// The claw storm: after its delay the caster plays its storm animation while twenty small hits
// fall over destroyTime on every minion and elite within range; then the caster goes back to
// idle and the effect is gone.

#include "engine/core/Sequence.h"
#include "hero/skills/SkillEffectPrefab.h"

namespace hero {

class ClawSkill2 final : public SkillEffectPrefab {
 public:
  static constexpr int kTicks = 20;
  float delay = 0;

 protected:
  void onCreate() override;

 private:
  eng::Sequence Storm();
};

}  // namespace hero
