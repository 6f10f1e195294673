#include "hero/skills/ShieldSkills.h"

#include "hero/BattleFloor.h"
#include "hero/CharacterController.h"
#include "hero/PlayerInterface.h"
#include "hero/SkillCaster.h"

namespace hero {

void ShieldSkill_Critical::Initialize() {
  if (SkillCaster* c = owner()) c->critical += critical;
}

void ShieldSkill_AddDamagePerAttack::Initialize() {
  caster_ = owner();
  if (!caster_) return;
  ch = &caster_->casterFighter();
  isAI = !caster_->isHeroCaster();
  caster_->event_Attack.add(*this, [this] { DamageUpPerAttack(); });
}

void ShieldSkill_AddDamagePerAttack::DamageUpPerAttack() {
  // The owner goes with the scene, as this component does; the handle tells.
  if (!caster_ || !ch.get()) return;
  if (addMaxDamage > caster_->damageUpPerAttack) caster_->damageUpPerAttack += addDamageByTick;
}

void ShieldSkill_Push::Initialize() {
  caster_ = owner();
  if (!caster_) return;
  owner_ = &caster_->casterFighter();
  isAi = !caster_->isHeroCaster();
  caster_->event_Deffense.add(*this, [this] { OnDeffense(); });
}

void ShieldSkill_Push::OnDeffense() {
  if (!caster_ || !owner_.get()) return;
  BattleFloor* f = caster_->casterFloor();
  if (!f) return;
  if (CharacterController* target = f->GetTarget())
    target->HitDamage(HIT::NORMAL, caster_->finalDamage() * pushDamageFactor);
}

void ShieldSkill_SkullCollector::Initialize() {
  // The hero's bonus whoever owns it: the opponent's floors hold no chests.
  if (PlayerInterface* hero = currentPlayer()) hero->boxBonus = skullBonus;
}

}  // namespace hero
