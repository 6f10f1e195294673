/*
 * Finds the caster side of a fighter, through the game manager's handles or up an object's
 * parents, with nullptr when there is none.
 */
#include "hero/SkillCaster.h"

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "hero/CharacterController.h"

namespace hero {

SkillCaster* heroCaster() {
  core::GameManager* gm = core::GameManager::instance();
  return gm ? dynamic_cast<SkillCaster*>(gm->playerController.get()) : nullptr;
}

SkillCaster* opponentCaster() {
  core::GameManager* gm = core::GameManager::instance();
  return gm ? dynamic_cast<SkillCaster*>(gm->aiController.get()) : nullptr;
}

SkillCaster* ownerCaster(eng::GameObject& object) {
  // The nearest fighter decides: if it does not cast, the search ends there.
  for (eng::GameObject* o = &object; o; o = o->parent())
    if (auto* fighter = o->getComponent<CharacterController>())
      return dynamic_cast<SkillCaster*>(fighter);
  return nullptr;
}

}  // namespace hero
