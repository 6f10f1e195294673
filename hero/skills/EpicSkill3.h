#pragma once
// The thunder line of the third epic kind: 2 x bubbles strikes spread evenly from the effect's
// x + 1 to x 2.5; each strike finds its targets at once and hits them 0.1 s later. It hits with
// the hero's skill damage whoever cast it.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "hero/skills/SkillEffectPrefab.h"

namespace hero {

class CharacterController;

class EpicSkill3 final : public SkillEffectPrefab {
 public:
  float delay = 0;  // not used
  int thunderCount = 10;
  std::string pref_Thunder;

  void Initialize(bool castedAI) override;
  std::string MissingPart() const override;

 private:
  eng::Sequence Thunder();
  eng::Sequence Strike(std::vector<eng::Handle<CharacterController>> targets, float damage);
};

}  // namespace hero
