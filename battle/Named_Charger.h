#pragma once
// The charger elite: walks into range, winds up and dashes at the hero, fast at first and
// slowing; a raised shield (or a knock-back while it charges and the hero is off the wall)
// bounces it back to the right for 1.5 s.

#include "battle/Monster.h"
#include "battle/NamedKind.h"
#include "engine/core/Sequence.h"
#include "engine/physics/ContactReceiver.h"

namespace battle {

class Named_Charger : public Monster, public eng::ContactReceiver {
 public:
  static constexpr float kRangeX = 2.5f;
  static constexpr float kBounceSeconds = 1.5f;
  static constexpr float kBounceSpeed = 10;
  static constexpr float kDashStart = -25;
  static constexpr float kDashSlowest = -5;

  hero::FighterKind fighterKind() const override { return hero::FighterKind::ELITE; }
  NAMED namedType = NAMED::CHARGER;
  float originMoveSpeed = 0;
  bool isChargeAttack = false;
  eng::SequenceHandle coroutineBack;  // the last bounce started

  bool IsWindingUp() const override { return isChargeAttack; }
  void RecordOrigins() override;
  void Initialize() override;
  void Upgrade() override;
  void Death() override;
  // While charging with the hero off the wall: a bounce. Otherwise "Idle" and a knock-back
  // that ignores isHitPvP and the factor.
  void Push(bool isAttackAgain, bool isHitPvP, float distanceFactor) override;
  // Monster's Stop; a stopped charge is over.
  void Stop(eng::Vec3 pos) override;
  eng::Sequence AttackCoroutine() override;
  // Bounces back (a new bounce replaces a running one).
  void Back();
  // The dash speed of the next frame: from `speed`, `elapsed` seconds into the dash.
  static float NextDashSpeed(float speed, float elapsed);

  void onContactBegin(eng::Collider& other) override;
  void onTriggerEnter(eng::Collider& other) override;

 private:
  eng::Sequence AlwaysMoveCoroutine();
  eng::Sequence BackCoroutine();
  eng::Sequence Dash();
  eng::SequenceHandle alwaysMove_;
  bool everBounced_ = false;
  bool dashing_ = false;  // the dash sets the velocity itself
};

}  // namespace battle
