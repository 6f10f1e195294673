#include "battle/EnemySkillObject.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "hero/PlayerInterface.h"

namespace battle {

void EnemySkillObject::onTriggerEnter(eng::Collider& other) {
  if (other.tag() != "Player") return;
  // Only the hero itself: a "Player" collider of any other object is left alone.
  if (auto* hero = other.gameObject().getComponent<hero::PlayerInterface>())
    hero->HitDamage(hero::HIT::NORMAL, kDamage);
}

}  // namespace battle
