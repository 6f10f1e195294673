/*
 * Walks at the hero and, at a touch by an object tagged "Player", hands control to BombCoroutine,
 * which halts the walk, waits out the fuse, blasts and calls SetAttack for the next approach.
 * isBomb ties the parts together: while it is set, further touches are ignored and AttackCoroutine
 * starts no walk. RecordOrigins has to run before Initialize, which restores the speed saved
 * there.
 */
#include "battle/Named_Sturner.h"

#include "battle/EliteAttacks.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace battle {

void Named_Sturner::RecordOrigins() {
  Monster::RecordOrigins();
  originMoveSpeed = moveSpeed;
}

void Named_Sturner::Initialize() {
  Monster::Initialize();
  // A fuse leaves moveSpeed at 0, so a fighter set up again after that would stand still without
  // this.
  moveSpeed = originMoveSpeed;
  isBomb = false;
  if (eng::GameObject* effect = obj_Bomb_Effect.get()) effect->setActive(false);
}

void Named_Sturner::Upgrade() {
  Monster::Upgrade();
  hp *= 1.5f;
}

void Named_Sturner::Death() {
  isBomb = false;
  EliteKindDeath(core::QUEST_LIST::KILL_BOMBER);
}

void Named_Sturner::Push(bool isAttackAgain, bool isHitPvP, float distanceFactor) {
  (void)isHitPvP;
  (void)distanceFactor;
  startSequence(PushCoroutine(isAttackAgain, false, 1));
}

void Named_Sturner::Stop(eng::Vec3 pos) {
  Monster::Stop(pos);
  // Clearing isBomb alone would not halt the running sequence, which would still reach its blast.
  stopSequence(iEnumeratorBomb);
  isBomb = false;
  Trigger("Idle");
}

eng::Sequence Named_Sturner::AttackCoroutine() {
  co_await WaitWhilePaused();
  if (!isBomb) {
    moveSpeed = originMoveSpeed;
    iEnumeratorMove = startSequence(MoveCoroutine(transform().localPosition().x - kHoldX));
  }
  iEnumeratorAttack.reset();
}

void Named_Sturner::onContactBegin(eng::Collider& other) {
  if (other.tag() != "Player" || isBomb || !IsLive()) return;
  // The fuse latches here, before any wait: a second touch in the same step or during a
  // pause lights nothing more.
  isBomb = true;
  iEnumeratorBomb = startSequence(BombCoroutine());
}

void Named_Sturner::onTriggerEnter(eng::Collider& other) {
  onContactBegin(other);
}

eng::Sequence Named_Sturner::BombCoroutine() {
  co_await WaitWhilePaused();
  isBomb = true;
  stopSequence(iEnumeratorMove);
  isMoving = false;
  moveSpeed = 0;
  if (eng::RigidBody* body = rb.get()) body->setVelocity({0, 0});
  SetMoveAnimation(false);
  stopSequence(iEnumeratorAttack);
  Trigger("Attack");
  co_await eng::wait::seconds(kFuseSeconds);
  co_await WaitWhilePaused();
  if (eng::GameObject* effect = obj_Bomb_Effect.get()) effect->setActive(true);
  links_.Play("named_sturner_elplosion");
  co_await eng::wait::seconds(0.5f);
  co_await WaitWhilePaused();
  // The centre is read after the waits, so the blast happens where the body is now.
  Blast(world(), transform().position().xy(), kBlastRadius);
  isBomb = false;
  co_await eng::wait::seconds(2);
  co_await WaitWhilePaused();
  SetAttack();
}

}  // namespace battle
