#pragma once
// The bomber elite: walks into the hero and, at the first touch, lights its fuse: 2.5 s later
// it flashes, half a second after that it blasts every fighter within 2, and 2 s on it walks
// in again. A guard (Stop) puts the fuse out.

#include "battle/Monster.h"
#include "battle/NamedKind.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/physics/ContactReceiver.h"

namespace battle {

class Named_Sturner : public Monster, public eng::ContactReceiver {
 public:
  static constexpr float kHoldX = -2.5f;
  static constexpr float kFuseSeconds = 2.5f;
  static constexpr float kBlastRadius = 2;

  hero::FighterKind fighterKind() const override { return hero::FighterKind::ELITE; }
  NAMED namedType = NAMED::BOMBER;
  float originMoveSpeed = 0;
  eng::Handle<eng::GameObject> obj_Bomb_Effect;
  bool isBomb = false;  // the fuse burns: set at the touch that lights it
  eng::SequenceHandle iEnumeratorBomb;

  void RecordOrigins() override;
  void Initialize() override;
  void Upgrade() override;
  void Death() override;
  // A knock-back that ignores isHitPvP and the factor.
  void Push(bool isAttackAgain, bool isHitPvP, float distanceFactor) override;
  // Monster's Stop; a burning fuse goes out.
  void Stop(eng::Vec3 pos) override;
  eng::Sequence AttackCoroutine() override;

  void onContactBegin(eng::Collider& other) override;
  void onTriggerEnter(eng::Collider& other) override;

 private:
  eng::Sequence BombCoroutine();
};

}  // namespace battle
