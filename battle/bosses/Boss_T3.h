#pragma once
// The boss of the third tower: a mount with a rider. The thunder sword, the rider's swing and
// thrust, and a lightning breath of three announced strikes whose hits the pattern tests by
// distance; the finishing move is a flame running from the boss to the hero. A floor stop does
// not interrupt it; a pause freezes the rider too.

#include <string>

#include "battle/BossFrame.h"

namespace battle {

class Boss_T3 : public BossFrame {
 public:
  static BossPolicy Policy();
  Boss_T3() : BossFrame(Policy()) {}

  eng::Handle<eng::Animator> ani_Dwarf;  // the rider
  std::string obj_Skill2;                // the lightning strike's template

  void Pause() override;
  void Resume() override;
  // The hit of a strike at the near or far position: a near one reaches a hero at most 2
  // units left of the boss, a far one a hero farther away. True when it hit.
  bool StrikeHit(bool far);

 protected:
  eng::Sequence AttackCoroutine() override;
  eng::Sequence DashCoroutine() override;
  int BodiesHiddenAtDeath() const override { return 2; }

 private:
  void CreateStrike(eng::Vec3 at);
  void TriggerRider(std::string_view name);
  eng::Sequence Breath();
};

}  // namespace battle
