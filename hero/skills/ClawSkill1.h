#pragma once
// The claw's rake: after its delay five rakes over destroyTime, each hitting every minion and
// elite within range; more bubbles rake harder (x2 for two, x4 for three). Then the caster's
// floor's line is pushed back and the effect is gone.

#include "engine/core/Sequence.h"
#include "hero/skills/SkillEffectPrefab.h"

namespace hero {

class ClawSkill1 final : public SkillEffectPrefab {
 public:
  static constexpr int kRakes = 5;
  float delay = 0;

 protected:
  void onCreate() override;

 private:
  eng::Sequence Rake();
};

}  // namespace hero
