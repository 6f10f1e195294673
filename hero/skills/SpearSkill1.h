#pragma once
// The spear's thorn field: thorns rise one by one, the caster's floor marches slower, and every
// second for the field's time the thorns prick the whole line; then the march speed comes back
// and the thorns withdraw. While it stands, the caster's weapon-skill charge does not grow.
// A floor cleared mid-field stops the pricking at once, yet the field still restores and
// withdraws.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "hero/skills/SkillEffectPrefab.h"

namespace hero {

class SpearSkill1 final : public SkillEffectPrefab {
 public:
  std::vector<eng::Handle<eng::GameObject>> arrObjChild;  // the thorns, each with an animation
  float enableTime = 10;

  std::string MissingPart() const override;

 protected:
  void onCreate() override;

 private:
  eng::Sequence Field();
  void SetSpearSkillFlag(bool on);
};

}  // namespace hero
