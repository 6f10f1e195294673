#pragma once
// The spear spirit of the fifth epic kind: it creates the spirit's holder beside itself, hands
// the spirit at most three bubbles, its damage factor and time, and slides the holder in. The
// effect stays until the spirit ends and removes it.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "hero/skills/SkillEffectPrefab.h"

namespace hero {

class EpicSkill5 final : public SkillEffectPrefab {
 public:
  float delay = 0;   // not used
  std::string pref;  // holder of a T5_Incarnation

  void Initialize(bool castedAI) override;
  std::string MissingPart() const override;

 private:
  eng::Sequence Slide(eng::Handle<eng::GameObject> holder, eng::Vec3 to);
};

}  // namespace hero
