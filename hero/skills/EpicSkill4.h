#pragma once
// The giant fist of the fourth epic kind: it slides in from the left edge, punches along the
// floor once per bubble (up to three; the second punch is the other arm), each punch finding
// its targets at once and hitting them 0.1 s later, then slides out. It hits with the hero's
// skill damage whoever cast it.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "hero/skills/SkillEffectPrefab.h"

namespace hero {

class CharacterController;

class EpicSkill4 final : public SkillEffectPrefab {
 public:
  float delay = 0;   // not used
  std::string pref;  // the fist, with an animation ("Attack1", "Attack2")

  void Initialize(bool castedAI) override;
  std::string MissingPart() const override;

 private:
  eng::Sequence Fist();
  eng::Sequence Slide(eng::Handle<eng::GameObject> fist, eng::Vec3 to);
  eng::Sequence Punch(std::vector<eng::Handle<CharacterController>> targets, float damage);
};

}  // namespace hero
