#include "battle/Named.h"

#include <algorithm>

#include "battle/Floor.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"

namespace battle {

void Named::RecordOrigins() {
  Monster::RecordOrigins();
  originMoveSpeed = moveSpeed;
  passive.clear();
}

void Named::Initialize() {
  Monster::Initialize();
  if (originMoveSpeed == 1) {
    const float tower = static_cast<float>(core::GameManager::currentPosition().tower);
    moveSpeed = 1;
    pushDistance = 0.75f - 0.25f * std::min(1.0f, tower / 3.0f);
  }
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

void Named::Death() {
  links_.Play("named_common_dead");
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
