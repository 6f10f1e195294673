/*
 * Three ways of fighting share one attack sequence here, chosen by the contents of `passive` first
 * and by the recorded template speed second. A caster runs its cast as a separate sequence while
 * the attack sequence keeps starting short steps; both walk through the same handle and signal
 * through isMoving. The buffs are relative changes to the minions' own factors, so isSkillCasted
 * pairs each application with one removal, and Death performs that removal. `passive` has to be
 * filled after Initialize, which empties it, and before the attack starts.
 */
#include "battle/Named.h"

#include <algorithm>

#include "battle/Floor.h"
#include "battle/Looks.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace battle {

void Named::RecordOrigins() {
  Monster::RecordOrigins();
  originMoveSpeed = moveSpeed;
  passive.clear();
}

void Named::Initialize() {
  Monster::Initialize();
  // Only the slow template gets a push distance that depends on the tower: 0.75 in tower 0, about
  // 0.67 in tower 1, and 0.5 from tower 3 on, where min stops the fall.
  if (originMoveSpeed == 1) {
    const float tower = static_cast<float>(core::GameManager::currentPosition().tower);
    moveSpeed = 1;
    pushDistance = 0.75f - 0.25f * std::min(1.0f, tower / 3.0f);
  }
  if (eng::GameObject* effect = obj_SkillEffect.get()) effect->setActive(false);
  ShowBuffIcons(false);
  isSkillCasted = false;
  passive.clear();
}

void Named::Upgrade() {
  Monster::Upgrade();
  hp *= 1.5f;
  if (namedType == NAMED::ASSASSIN) {
    originMoveSpeed *= 1.5f;
    addMoveSpeed *= 1.5f;
  }
  if (namedType == NAMED::GOLAM) hp *= 1.5f;
}

// The checks run in order, so an elite with any entry in `passive` never reaches the slow hold or
// the march, whatever its speed.
eng::Sequence Named::AttackCoroutine() {
  while (isPause)
    co_await eng::wait::nextFrame();
  if (!passive.empty()) {
    SetSkill();
    while (HeroLive()) {
      co_await eng::wait::seconds(random().range(3.0f, 5.0f));
      // The hero may have died during the wait of 3 to 5 seconds, so this is asked again before
      // another step starts.
      if (!HeroLive()) break;
      StartMoveDistance(1);
    }
    isMoving = false;
    SetMoveAnimation(false);
    co_return;
  }
  if (originMoveSpeed == 1) {
    // From x = 4 this walks 6.5 units. An elite already left of the spot gets a negative distance,
    // and the walk ends at once because its target is not to the left.
    StartMoveDistance(transform().localPosition().x - kSlowHoldX);
    co_return;
  }
  SetMoveAnimation(true);
  isMoving = true;
  eng::RigidBody* body = rb.get();
  const float vertical = body ? body->velocity().y : 0;
  while (HeroLive()) {
    if (!isPause) {
      if (moveSpeed < targetMoveSpeed) moveSpeed += addMoveSpeed * time().deltaTime;
      if (eng::RigidBody* b = rb.get()) b->setVelocity({-moveSpeed, vertical});
    }
    co_await eng::wait::nextFrame();
  }
  isMoving = false;
  if (eng::RigidBody* b = rb.get()) b->setVelocity({0, 0});
  SetMoveAnimation(false);
}

void Named::StartMoveDistance(float distance) {
  // Two walks at once would both write the velocity and isMoving, so the older one goes first.
  stopSequence(iEnumeratorMoveDistanceCoroutine);
  iEnumeratorMoveDistanceCoroutine = startSequence(MoveDistanceCoroutine(distance));
}

eng::Sequence Named::MoveDistanceCoroutine(float distance) {
  SetMoveAnimation(true);
  moveSpeed = originMoveSpeed;
  isMoving = true;
  // The goal is a fixed position, not a travelled length: a step of 1 from x = 4 aims at 3, and an
  // elite shoved to 5 on the way walks on until it reaches 3.
  const float targetX = transform().localPosition().x - distance;
  while (transform().localPosition().x > targetX) {
    if (moveSpeed > 0)
      if (eng::RigidBody* body = rb.get())
        body->setVelocity(isPause ? eng::Vec2{} : eng::Vec2{-moveSpeed, 0});
    co_await eng::wait::nextFrame();
  }
  if (eng::RigidBody* body = rb.get()) body->setVelocity({0, 0});
  SetMoveAnimation(false);
  isMoving = false;
}

void Named::SetSkill() {
  // A buff that is on or a cast under way blocks a second one. A list holding nothing but NONE
  // starts no cast, though the attack sequence still creeps.
  if (isSkillCasted || isRunning(cast_)) return;
  const bool any = std::any_of(passive.begin(), passive.end(), [](NAMED_PASSIVE_SKILL p) {
    const int v = static_cast<int>(p);
    return v >= 1 && v <= 3;
  });
  if (any) cast_ = startSequence(CastPassiveSkillCoroutine());
}

eng::Sequence Named::CastPassiveSkillCoroutine() {
  const float x = transform().localPosition().x;
  if (x > kCastX) {
    StartMoveDistance(x - kCastX);
    // The cast learns of its arrival only through isMoving, which MoveDistanceCoroutine sets when
    // it begins and clears when it ends.
    while (isMoving)
      co_await eng::wait::nextFrame();
  }
  SetMoveAnimation(false);
  isMoving = false;
  co_await eng::wait::seconds(0.2f);
  // Each timed wait is followed by a pause check, so the next step of the cast cannot fall inside
  // a pause. Unpaused, the buff lands 1.8 s after the walk: 0.2 s standing, 1.4 s of animation,
  // 0.2 s of effect.
  while (isPause)
    co_await eng::wait::nextFrame();
  Trigger("Skill");
  co_await eng::wait::seconds(1.4f);
  while (isPause)
    co_await eng::wait::nextFrame();
  if (eng::GameObject* effect = obj_SkillEffect.get()) effect->setActive(true);
  co_await eng::wait::seconds(0.2f);
  while (isPause)
    co_await eng::wait::nextFrame();
  SetPassiveSkill(true);
}

std::vector<float> Named::BuffIconXs(int count) {
  switch (count) {
    case 1:
      return {0};
    case 2:
      return {-0.1f, 0.1f};
    case 3:
      return {-0.15f, 0, 0.15f};
    default:
      return {};
  }
}

void Named::ShowBuffIcons(bool show) {
  const int count = show ? static_cast<int>(passive.size()) : 0;
  const std::vector<float> xs = BuffIconXs(count);
  for (std::size_t i = 0; i < obj_SkillBuffIcon.size(); ++i) {
    eng::GameObject* icon = obj_SkillBuffIcon[i].get();
    if (!icon) continue;
    // Being below count also keeps the read of passive[i] further down in range; hiding makes
    // count 0, so every icon goes off.
    const bool on = static_cast<int>(i) < count;
    icon->setActive(on);
    if (!on) continue;
    eng::Vec3 at = icon->transform().localPosition();
    // For more than three buffs BuffIconXs returns an empty list, and the icons keep the x they
    // have.
    if (i < xs.size()) at.x = xs[i];
    icon->transform().setLocalPosition(at);
    const int sprite = static_cast<int>(passive[i]) - 1;
    if (auto* sr = icon->getComponent<eng::SpriteRenderer>())
      ShowSprite(sr, arrSprite_BuffIcon, sprite);
  }
}

void Named::SetPassiveSkill(bool isEnable) {
  // Applying twice would compound the factors, and removing what was never applied would slow the
  // minions, so both cases stop here. An elite that dies before its cast completes only has its
  // icons hidden.
  if (isEnable && (!IsLive() || isSkillCasted)) return;
  if (!isEnable && !isSkillCasted) {
    ShowBuffIcons(false);
    return;
  }
  if (isEnable) links_.Play("named_priest_burf");
  ShowBuffIcons(isEnable);
  isSkillCasted = isEnable;
  // An upgraded priest gives 1.5 x 1.5 = 2.25 times the speed, and the removal multiplies by 1 /
  // 2.25. The sums cancel only if isHighMonster and `passive` are the same at both calls.
  const float u = isHighMonster ? 1.5f : 1.0f;
  Floor* floor = HomeFloor();
  if (!floor || !floor->arrMonster) return;
  for (const eng::Handle<Monster>& h : *floor->arrMonster) {
    Monster* m = h.get();
    if (!m) continue;
    for (NAMED_PASSIVE_SKILL p : passive) {
      switch (p) {
        case NAMED_PASSIVE_SKILL::MONSTER_SPEED_UP:
          m->MultiplyBuffMoveSpeed(isEnable ? 1.5f * u : 1 / (1.5f * u));
          break;
        case NAMED_PASSIVE_SKILL::MONSTER_HP_UP:
          m->SetMultiflyHP(isEnable ? 0.5f * u : 0);
          break;
        case NAMED_PASSIVE_SKILL::MONSTER_LOW_PUSH_DISTANCE:
          m->pushDistance += isEnable ? -0.5f * u : 0.5f * u;
          break;
        case NAMED_PASSIVE_SKILL::NONE:
          break;
      }
    }
  }
}

void Named::Death() {
  links_.Play("named_common_dead");
  // This also ends a cast or walk in progress, and it has to come before DeathCoroutine is started
  // below, or it would end that too.
  stopAllSequences();
  if (eng::RigidBody* body = rb.get()) body->setVelocity({0, 0});
  iEnumeratorAttack.reset();
  Floor* home = HomeFloor();
  if (home && home->IsClear()) {
    if (core::GameManager* gm = core::GameManager::instance()) gm->SetEndBattle();
  } else if (Floor* floor = OwnLineFloor()) {
    // Unlike the other kinds, an elite restarts the line even after a knock-back.
    floor->SetMonsterAttack(0);
  }
  if (home) home->RemoveMonsterCount(true);
  startSequence(DeathCoroutine());
  // With the cast sequence already stopped, nothing can put the buff back on after this.
  SetPassiveSkill(false);
  if (eng::GameObject* particle = obj_UpgradeParticle.get()) particle->setActive(false);
  links_.AddQuestCount(world(), core::QUEST_LIST::KILL_NAMED, 1);
  switch (namedType) {
    case NAMED::GOLAM:
      links_.AddQuestCount(world(), core::QUEST_LIST::KILL_GOLAM, 1);
      break;
    case NAMED::PRIEST:
      links_.AddQuestCount(world(), core::QUEST_LIST::KILL_PRIEST, 1);
      break;
    case NAMED::ASSASSIN:
      links_.AddQuestCount(world(), core::QUEST_LIST::KILL_ASSASSIN, 1);
      break;
    default:
      break;
  }
}

}  // namespace battle
