/*
 * The attack sequence alternates shots, waits and occasional steps, while a per-frame hold keeps
 * the body in place between walks. Walks run as sequences of their own, so the cycle waits on the
 * moving flag before it shoots. A shot has no flight: the knock-back is immediate, and the arrow
 * is only a picture stuck to the target.
 */
#include "battle/Named_Archer.h"

#include "battle/EliteAttacks.h"
#include "battle/Floor.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace battle {

void Named_Archer::onUpdate() {
  HoldStill(*this);
}

void Named_Archer::RecordOrigins() {
  Monster::RecordOrigins();
  originMoveSpeed = moveSpeed;
}

void Named_Archer::Initialize() {
  Monster::Initialize();
  moveSpeed = originMoveSpeed;
}

void Named_Archer::Upgrade() {
  Monster::Upgrade();
  hp *= 1.5f;
}

void Named_Archer::Death() {
  EliteKindDeath(core::QUEST_LIST::KILL_ARCHER);
}

eng::Sequence Named_Archer::AttackCoroutine() {
  co_await WaitWhilePaused();
  const float x = transform().localPosition().x;
  // From x = 4 it walks 1.5 units. The walk is not awaited here; the first wait inside the loop
  // holds the shot until it ends.
  if (x > kRangeX) iEnumeratorMove = startSequence(MoveCoroutine(x - kRangeX));
  co_await eng::wait::seconds(random().range(1.0f, 3.0f));
  while (HeroLive() && IsLive()) {
    co_await WaitWhilePaused(true);
    Trigger("Shoot");
    co_await eng::wait::seconds(0.6f);
    // The shot follows the animation by 0.6 s, or later if a pause begins in between.
    co_await WaitWhilePaused(true);
    Shoot();
    co_await eng::wait::seconds(1);
    co_await WaitWhilePaused(true);
    if (random().value() < 0.6f) iEnumeratorMove = startSequence(MoveCoroutine(1));
    co_await eng::wait::seconds(CycleWait());
  }
  SetMoveAnimation(false);
}

void Named_Archer::Shoot() {
  const core::GameManager* gm = core::GameManager::instance();
  // The null check on HomeFloor keeps two missing floors from comparing equal and picking the
  // opponent.
  const bool onOpponentFloor = gm && gm->isPvPMode && HomeFloor() && HomeFloor() == OpponentFloor();
  hero::CharacterController* target = TargetFighter(onOpponentFloor);
  if (!target || !target->IsLive()) return;
  target->Push(true, false, 1);
  eng::GameObject* anchor = &target->gameObject();
  // Hanging the arrow on the body sprite makes it follow that sprite; a fighter without one
  // carries it on its own object.
  if (eng::SpriteRenderer* body = target->BodySprite()) anchor = &body->gameObject();
  if (!pref_Arrow.empty()) {
    const eng::Vec3 at = target->transform().position() + eng::Vec3{0, 0.4f, 0};
    if (eng::GameObject* arrow = world().instantiate(pref_Arrow, anchor)) {
      arrow->transform().setPosition(at);
      arrow->transform().setLocalRotation(random().range(30.0f, 50.0f));
      world().destroy(*arrow, kArrowLife);
    }
  }
  links_.Play("named_archer_fire");
  links_.Play("named_archer_hit");
}

}  // namespace battle
