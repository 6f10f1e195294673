#pragma once
// The artillery elite: walks into range and lobs a bomb whose fuse ticks faster and faster;
// 2.5 s after the shot (paused time not counted) the bomb blasts the fighters near where it
// lies. Each shot recoils it half a unit back, at twice its speed.

#include <vector>

#include "battle/Monster.h"
#include "battle/NamedKind.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace battle {

class Named_Artillery : public Monster {
 public:
  static constexpr float kRangeX = 2.5f;
  static constexpr float kFuseSeconds = 2.5f;
  static constexpr float kBlastRadius = 0.75f;

  hero::FighterKind fighterKind() const override { return hero::FighterKind::ELITE; }
  NAMED namedType = NAMED::ARTLLERY;
  float originMoveSpeed = 0;
  eng::Handle<eng::GameObject> ts_ShootPoint;
  eng::Handle<eng::GameObject> obj_Bomb;
  eng::Handle<eng::SpriteRenderer> sr_Bomb;
  std::vector<eng::Sprite> arrSprite_Bomb;  // the two fuse pictures
  eng::Handle<eng::GameObject> obj_BombEffect;
  eng::SequenceHandle coroutineMove;

  bool HoldsDistance() const override { return true; }
  // Between its walks it stands: see HoldStill.
  void onUpdate() override;
  void RecordOrigins() override;
  void Initialize() override;
  void Upgrade() override;
  void Death() override;
  // Ends a running recoil or step, then a knock-back that ignores isHitPvP and the factor.
  void Push(bool isAttackAgain, bool isHitPvP, float distanceFactor) override;
  eng::Sequence AttackCoroutine() override;
  // Forward for a positive distance, backwards at twice the speed for a negative one.
  eng::Sequence MoveCoroutine(float distance) override;

 protected:
  // A bomb or blast left out in the scene goes with the artillery.
  void onDestroy() override;

 private:
  eng::Sequence ShootCoroutine();
  void TakeBackBomb();
  void StartWalk(float distance);
};

}  // namespace battle
