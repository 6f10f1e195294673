#pragma once
// The boss of the fifth tower: swings with near and far hits, volleys of three to five
// announced thunder strikes, and a stab that always reaches the hero. At 10 % health or 10 s
// left it is stunned: it ends the attack it is in and attacks no more, open to the hero's blows.

#include <string>

#include "battle/BossFrame.h"

namespace battle {

class Boss_T5 : public BossFrame {
 public:
  static BossPolicy Policy();
  Boss_T5() : BossFrame(Policy()) {}

  std::string pref_Skill_Effect;  // the thunder strike's template
  bool isSturn = false;

  void LongAttack() override { FarHit(); }
  // The hit of a thunder strike at the near (at most 2 units) or far position.
  bool StrikeHit(bool far);
  // How many strikes a thunder volley has: 3 to 5, from the world's random source.
  int DrawVolleySize() { return random().rangeInt(3, 5); }
  // The strikes of the last volley.
  int lastVolley() const { return lastVolley_; }

 protected:
  eng::Sequence AttackCoroutine() override;
  eng::Sequence DashCoroutine() override;
  void AfterFrameStep() override;

 private:
  eng::Sequence Thunder();
  int lastVolley_ = 0;
};

}  // namespace battle
