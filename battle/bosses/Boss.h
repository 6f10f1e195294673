#pragma once
// The boss of the first tower: random dashes that shove the hero back, combos of one to three
// swings and the cross slash; its finishing move is a dash through the opened wall.

#include "battle/BossFrame.h"

namespace battle {

class Boss : public BossFrame {
 public:
  static BossPolicy Policy();
  Boss() : BossFrame(Policy()) {}

  eng::Handle<eng::GameObject> obj_Skill2;  // the cross slash

  void Initialize() override;

 protected:
  eng::Sequence AttackCoroutine() override;
  eng::Sequence DashCoroutine() override;

 private:
  eng::Sequence DashPush();
  eng::Sequence CrossSlash();
};

}  // namespace battle
