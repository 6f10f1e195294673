/*
 * Carries one weapon spirit from summoning to burst. Initialize binds it to a caster through
 * SetUp, picks its sprites, grants the buff and starts DestroyCoroutine, which times the rest of
 * its life, while onUpdate drifts it after the target and Attack only triggers an animation. The
 * buff lives in fields of the SkillCaster, so it has to be taken back through Buff(false). Raising
 * isDestroyTrigger stops the following and ends the active phase early.
 */
#include "hero/skills/Incarnation.h"

#include "core/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteExplosion.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/BattleFloor.h"
#include "hero/CharacterController.h"
#include "hero/PlayerInterface.h"
#include "hero/SkillCaster.h"
#include "hero/skills/EffectContext.h"

namespace hero {
namespace {

using core::WEAPON_TYPE;

template <typename T>
void show(const eng::Handle<T>& part, bool shown) {
  if (T* p = part.get()) p->gameObject().setActive(shown);
}

}  // namespace

// Only a first target, so Follow has something to track before SetUp puts the real caster in its
// place.
void Incarnation::onCreate() {
  if (PlayerInterface* hero = currentPlayer()) target = &hero->gameObject();
}

SkillCaster* Incarnation::caster() const {
  return effects::Caster(isCastedAI);
}

// Must succeed before ShowParts and Buff, since both choose by the type read here. Without a
// DataManager, destroyTime keeps the value it had.
bool Incarnation::SetUp(bool castedAI) {
  isCastedAI = castedAI;
  SkillCaster* c = caster();
  if (!c) {
    eng::log::warning("skills: a weapon spirit without its caster; it leaves");
    world().destroy(gameObject());
    return false;
  }
  target = &c->casterFighter().gameObject();
  c->incarnation = this;
  isDestroyTrigger = false;
  type = c->casterWeapon().weapon_type;
  if (const core::DataManager* d = core::DataManager::instance()) {
    switch (type) {
      case WEAPON_TYPE::SWORD:
        destroyTime = d->WEAPON_SKILL_BUFF_SWORD_TIME;
        break;
      case WEAPON_TYPE::SPEAR:
        destroyTime = d->WEAPON_SKILL_BUFF_SPEAR_TIME;
        break;
      case WEAPON_TYPE::CLAW:
        destroyTime = d->WEAPON_SKILL_BUFF_CLAW_TIME;
        break;
    }
  }
  return true;
}

void Incarnation::Initialize(bool castedAI) {
  if (!SetUp(castedAI)) return;
  ShowParts();
  Buff(true);
  startSequence(DestroyCoroutine());
}

void Incarnation::ShowParts() {
  // The sprite arrays hold three entries, so TableBubbles has to return 1 to 3; a result of 2
  // picks index 1.
  const auto i = static_cast<std::size_t>(effects::TableBubbles(bubbleCount) - 1);
  const std::array<std::string, 3>*head = &arrSprite_SwordHead, *chest = &arrSprite_SwordChest,
                                *belly = &arrSprite_SwordBelly;
  const std::string* weapon = &sprite_SwordWeapon;
  if (type == WEAPON_TYPE::SPEAR) {
    head = &arrSprite_SpearHead, chest = &arrSprite_SpearChest, belly = &arrSprite_SpearBelly;
    weapon = &sprite_SpearWeapon;
  } else if (type == WEAPON_TYPE::CLAW) {
    head = &arrSprite_ClawHead, chest = &arrSprite_ClawChest, belly = &arrSprite_ClawBelly;
    weapon = &sprite_ClawWeapon;
  }
  const auto set = [](const eng::Handle<eng::SpriteRenderer>& sr, const std::string& sprite) {
    if (eng::SpriteRenderer* r = sr.get()) r->setSprite(eng::Sprite(sprite));
  };
  set(sr_Head, (*head)[i]);
  set(sr_Chest, (*chest)[i]);
  set(sr_Belly, (*belly)[i]);
  set(sr_Weapon, *weapon);
  if (eng::ParticleSystem* glow = ps_Weapon.get())
    glow->settings().startColor = arrColor_Weapon[static_cast<std::size_t>(type)];
}

void Incarnation::Buff(bool on) {
  SkillCaster* c = caster();
  // A repeated call with the same state changes nothing, so the critical bonus cannot be added or
  // subtracted twice.
  if (!c || on == buffOn_) return;
  buffOn_ = on;
  const core::DataManager* d = core::DataManager::instance();
  if (!d) return;
  const int b = effects::TableBubbles(bubbleCount) - 1;
  switch (type) {
    case WEAPON_TYPE::SWORD:
      if (on) {
        c->buffDamage = effects::Entry(d->WEAPON_SKILL_BUFF_SWORD_DAMAGE, b) * c->finalDamage();
        // Kept in critBonus_ because spiritCritical is a running sum: switching off subtracts this
        // same amount and leaves other contributions alone.
        critBonus_ = effects::Entry(d->WEAPON_SKILL_BUFF_SWORD_CRITICAL, b);
        c->spiritCritical += critBonus_;
      } else {
        c->buffDamage = 0;
        c->spiritCritical -= critBonus_;
      }
      break;
    case WEAPON_TYPE::SPEAR:
      if (on) {
        c->attackRange = effects::Entry(d->WEAPON_SKILL_BUFF_SPEAR_DISTANCE, b);
        c->buffDamage = effects::Entry(d->WEAPON_SKILL_BUFF_SPEAR_DAMAGE, b) * c->finalDamage();
        // b counts from zero, so table rows 0 and 1 allow three targets and row 2 allows four;
        // switching off sets two.
        c->maxAttackCount = b < 2 ? 3 : 4;
      } else {
        c->attackRange = c->originRange;
        c->buffDamage = 0;
        c->maxAttackCount = 2;
      }
      break;
    case WEAPON_TYPE::CLAW:
      c->claw2ndAttack = on ? effects::Entry(d->WEAPON_SKILL_BUFF_CLAW_DAMAGE, b) : 0;
      break;
  }
}

// The identity test matters when another spirit has taken the caster's slot in the meantime: that
// one must stay registered.
void Incarnation::Release() {
  if (SkillCaster* c = caster())
    if (c->incarnation.get() == this) c->incarnation.reset();
}

void Incarnation::Follow() {
  if (isDestroyTrigger) return;
  const eng::GameObject* t = target.get();
  if (!t) return;
  const eng::Vec3 at = transform().position();
  const eng::Vec3 to = t->transform().position() + distance;
  // Covers the fraction 2 * deltaTime of the gap each frame: at 0.1 s a gap of 1 shrinks to 0.8.
  // The clamp keeps a frame longer than 0.5 s from overshooting the target.
  transform().setPosition(at + (to - at) * eng::clamp01(2 * time().deltaTime));
}

void Incarnation::onUpdate() {
  Follow();
}

void Incarnation::Attack() {
  // The test is the hero's floor, also for the opponent's spirit (in a match it is the hero's).
  const BattleFloor* floor = CurrentBattleFloor();
  if (!floor || floor->IsClear()) return;
  eng::Animator* a = animator.get();
  if (!a) return;
  switch (type) {
    case WEAPON_TYPE::SWORD:
      a->setTrigger("Attack_Sword");
      break;
    case WEAPON_TYPE::SPEAR:
      a->setTrigger("Attack_Spear");
      break;
    case WEAPON_TYPE::CLAW:
      a->setTrigger("Attack_Claw");
      break;
  }
}

void Incarnation::SetPartsShown(bool shown) {
  show(sr_Head, shown);
  show(sr_Chest, shown);
  show(sr_Belly, shown);
  show(sr_Weapon, shown);
}

eng::Sequence Incarnation::DestroyCoroutine() {
  effects::Play("skill_spirit_summon");
  co_await eng::wait::seconds(1);
  for (const eng::Handle<eng::GameObject>& e : arrObj_SpawnEffect)
    if (eng::GameObject* o = e.get()) o->setActive(false);
  SetPartsShown(true);
  // This clock starts after the summoning second, so the buff holds for about destroyTime + 1 s. A
  // trigger raised during summoning is noticed only here, and the loop is then skipped.
  float t = 0;
  while (t < destroyTime && !isDestroyTrigger) {
    t += time().deltaTime;
    co_await eng::wait::nextFrame();
  }
  // Hidden, not destroyed, because the bursts below still read the part renderers.
  SetPartsShown(false);
  show(ps_Weapon, false);
  // Each effector bursts the part of its index (head, chest, belly, weapon).
  const eng::Handle<eng::SpriteRenderer>* parts[] = {&sr_Head, &sr_Chest, &sr_Belly, &sr_Weapon};
  for (std::size_t i = 0; i < explodes.size() && i < std::size(parts); ++i) {
    eng::SpriteExplosion* e = explodes[i].get();
    const eng::SpriteRenderer* part = parts[i]->get();
    if (!e || !part) continue;
    e->transform().setPosition(transform().position());
    e->radius = 8;
    e->angle = 180;
    e->rotation = -45;
    e->strength = 0.5f;
    e->explode(*part);
  }
  // Done before the three-second wait, so the caster is rid of the spirit and its buff while the
  // burst plays out.
  Release();
  Buff(false);
  effects::Play("skill_spirit_unsummon");
  co_await eng::wait::seconds(3);
  world().destroy(gameObject());
}

// The spawn effects and explodes are not demanded, as DestroyCoroutine copes with empty lists and
// handles.
std::string Incarnation::MissingPart() const {
  if (!animator.get()) return "animator";
  if (!sr_Head.get()) return "sr_Head";
  if (!sr_Chest.get()) return "sr_Chest";
  if (!sr_Belly.get()) return "sr_Belly";
  if (!sr_Weapon.get()) return "sr_Weapon";
  if (!ps_Weapon.get()) return "ps_Weapon";
  return {};
}

}  // namespace hero
