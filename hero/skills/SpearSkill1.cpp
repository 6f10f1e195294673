/*
 * Runs the thorn field as one sequence: raise the thorns, slow the floor, prick once a second,
 * restore the speed, withdraw, remove. The caster's flag is set at the start and cleared at the
 * end, so every way out of the pricking loop has to lead through the closing steps.
 */
#include "hero/skills/SpearSkill1.h"

#include "core/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "hero/BattleFloor.h"
#include "hero/CharacterController.h"
#include "hero/SkillCaster.h"
#include "hero/skills/EffectContext.h"

namespace hero {

constexpr float kThornGap = 0.15f;

void SpearSkill1::onCreate() {
  // Hidden at first so that Field can raise them one at a time.
  for (const eng::Handle<eng::GameObject>& h : arrObjChild)
    if (eng::GameObject* thorn = h.get()) thorn->setActive(false);
  startSequence(Field());
}

void SpearSkill1::SetSpearSkillFlag(bool on) {
  if (SkillCaster* c = effects::Caster(isCastedAI)) c->isEnableSpearSkill1 = on;
}

eng::Sequence SpearSkill1::Field() {
  // The cast hands over its values right after creating the field.
  co_await eng::wait::nextFrame();
  SetSpearSkillFlag(true);
  // A thorn that no longer exists is skipped, yet its sound and pause remain. Four thorns take 4 x
  // 0.15 = 0.6 s before the slow begins.
  for (const eng::Handle<eng::GameObject>& h : arrObjChild) {
    if (eng::GameObject* thorn = h.get()) thorn->setActive(true);
    effects::Play("skill_spear_thornshell");
    co_await eng::wait::seconds(kThornGap);
  }
  const core::DataManager* d = core::DataManager::instance();
  // Bubble counts start at 1 and table entries at 0, hence `b - 1`.
  const int b = effects::TableBubbles(bubbleCount);
  if (BattleFloor* floor = effects::CasterFloor(isCastedAI))
    floor->SetMonsterMoveSpeedFactor(
        1 - (d ? effects::Entry(d->WEAPON_SKILL_ACTIVE1_SPEAR_SLOW, b - 1) : 0));
  // Taken once, so all ticks deal the same damage even if the caster's changes meanwhile.
  const float damage = effects::CasterDamage(isCastedAI) * damageFactor;
  const eng::Vec3 at = transform().position();
  // Whole seconds: the tick count is exact (ten for a field of 10 s).
  for (float t = 0; t < enableTime - 0.45f; t += 1) {
    const BattleFloor* floor = effects::CasterFloor(isCastedAI);
    if (!floor || floor->IsClear()) break;
    for (CharacterController* enemy : effects::TargetsOnRay(world(), {-3, at.y + 0.3f}, 6)) {
      enemy->HitDamage(HIT::NORMAL, damage);
      effects::Play("skill_spear_thornshell");
    }
    co_await eng::wait::seconds(1);
  }
  if (BattleFloor* floor = effects::CasterFloor(isCastedAI)) floor->SetMonsterMoveSpeedFactor(-1);
  for (const eng::Handle<eng::GameObject>& h : arrObjChild) {
    if (eng::GameObject* thorn = h.get())
      if (auto* a = thorn->getComponent<eng::Animator>()) a->setTrigger("Reverse");
    effects::Play("skill_spear_thornshell");
    co_await eng::wait::seconds(kThornGap);
  }
  // Leaves the last thorns time to play "Reverse" before the field goes.
  co_await eng::wait::seconds(1);
  world().destroy(gameObject());
  SetSpearSkillFlag(false);
}

std::string SpearSkill1::MissingPart() const {
  if (arrObjChild.empty()) return "arrObjChild";
  // The animator is required because the withdrawal is triggered through it.
  for (const eng::Handle<eng::GameObject>& h : arrObjChild) {
    const eng::GameObject* thorn = h.get();
    if (!thorn || !thorn->getComponent<eng::Animator>()) return "arrObjChild";
  }
  return {};
}

}  // namespace hero
