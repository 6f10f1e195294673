#pragma once
// The operations that a boss's animation events reach through the body's event receiver. The
// fourth boss answers all three, the fifth only LongAttack; every other fighter none.

namespace hero {

class BossAnimationEvents {
 public:
  virtual ~BossAnimationEvents() = default;
  virtual void LongAttack() {}
  virtual void LeftDustExplosion() {}
  virtual void RightDustExplosion() {}
};

}  // namespace hero
