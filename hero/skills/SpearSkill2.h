#pragma once
// The spear's flash of light: after its delay a flash, then one strike along the floor through
// the effect's place (2 x range long), and the effect is gone.

#include "engine/core/Sequence.h"
#include "hero/skills/SkillEffectPrefab.h"

namespace hero {

class SpearSkill2 final : public SkillEffectPrefab {
 public:
  float delay = 0;

 protected:
  void onCreate() override;

 private:
  eng::Sequence Flash();
};

}  // namespace hero
