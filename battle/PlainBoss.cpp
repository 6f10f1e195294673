/*
 * Wears a fighter's health down through HitDamage until Death, which hides the body and, if the
 * floor then reports itself clear, ends the battle through GameManager. Initialize switches back
 * on what Death switched off, so the same object can fight again.
 */
#include "battle/PlainBoss.h"

#include "battle/Floor.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace battle {

void PlainBoss::Initialize() {
  _currentHP = hp;
  if (auto* c = gameObject().getComponent<eng::Collider>()) c->setEnabled(true);
  if (eng::GameObject* body = gameObject().child(0)) body->setActive(true);
}

bool PlainBoss::HitDamage(hero::HIT hit, float damage) {
  if (!IsLive()) return false;
  _currentHP -= damage;
  if (hit != hero::HIT::MISS) ShowDamageText(damage, hit == hero::HIT::CRITICAL);
  // Exactly 0 is dead: 10 health less a hit of 10 returns true.
  if (_currentHP > 0) return false;
  Death();
  return true;
}

void PlainBoss::Death() {
  links_.Play("boss_common_dead");
  if (auto* c = gameObject().getComponent<eng::Collider>()) c->setEnabled(false);
  if (eng::GameObject* body = gameObject().child(0)) body->setActive(false);
  const Floor* home = AsFloor(currentFloor.get());
  if (home && home->IsClear())
    if (core::GameManager* gm = core::GameManager::instance()) gm->SetEndBattle();
}

}  // namespace battle
