#pragma once
// The fifth epic weapon's spirit: the buff of Incarnation (with no change of parts, and no
// attack animation) plus a spear thrown at the enemies every few attack commands of its
// caster. It hangs under the fifth epic skill's effect object and removes that object when it
// ends, with the tower's white flash.

#include <string>

#include "hero/skills/Incarnation.h"

namespace hero {

class T5_Incarnation final : public Incarnation {
 public:
  std::string pref_Spear;  // template of the thrown spear
  int attackCount = 0;
  int attackCountPerSpawnSpear = 5;
  float skillDelay = 0;

  void Initialize(bool castedAI) override;
  void Attack() override;
  std::string MissingPart() const override;

 protected:
  void onUpdate() override;
  eng::Sequence DestroyCoroutine() override;

 private:
  eng::Sequence SpearHit(eng::Vec2 at);
};

}  // namespace hero
