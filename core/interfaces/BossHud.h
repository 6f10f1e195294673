#pragma once
// What a boss fight shows on the heads-up display: the boss bar (health and time), the
// count-down of the last seconds and the stop of its blink. The display implements it; the
// bosses find it in the world and skip the picture without one.

namespace core {

class BossHud {
 public:
  virtual ~BossHud() = default;
  virtual void SetBossHP(float currentHP, float maxHP, float currentTime, float maxTime) = 0;
  virtual void BossCountDownEffect(float leftTime) = 0;
  // Ends a running blink of the count-down (the boss fell before the time ran out).
  virtual void StopBossCountDownFlash() = 0;
};

}  // namespace core
