#pragma once
// The beam of the second epic kind: after its delay two flares and a beam across the floor
// (thicker with more bubbles), one strike along the floor through the effect's place, then the
// beam and flares shrink away in half a second and the effect goes. It hits with the hero's
// skill damage whoever cast it.

#include <string>

#include "engine/core/Sequence.h"
#include "hero/skills/SkillEffectPrefab.h"

namespace hero {

class EpicSkill2 final : public SkillEffectPrefab {
 public:
  float delay = 0;
  std::string pref_Start, pref_Beam, pref_End;  // flare, beam (a line renderer), flare

  std::string MissingPart() const override;

 protected:
  void onCreate() override;

 private:
  eng::Sequence Beam();
};

}  // namespace hero
