/*
 * Runs a timed barrage: onUpdate advances two clocks, one for the gap between strikes and one for
 * the whole run, and Attack picks a spot, spawns the visual and starts StrikeHit, which deals the
 * damage. Initialize must run first, as it sets the delay and raises running_. Death, time running
 * out and the end of battle all meet in DestroyNow, where ended_ lets only the first call through.
 */
#include "hero/skills/GodSkill.h"

#include "core/GameManager.h"
#include "core/items/Weapon.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "hero/CharacterController.h"
#include "hero/PlayerInterface.h"
#include "hero/SkillCaster.h"
#include "hero/skills/EffectContext.h"

namespace hero {

void GodSkill::Initialize(bool castedAI) {
  SkillEffectPrefab::Initialize(castedAI);
  if (core::GameManager* gm = core::GameManager::instance())
    endBattle_ = gm->event_EndBattle.add(*this, [this] { DestroyNow(); });
  delay = bubbleCount == 2 ? 0.7f : bubbleCount == 3 ? 0.4f : 1.0f;
  t_ = 0;
  total_ = 0;
  running_ = true;
}

void GodSkill::onUpdate() {
  if (!running_ || ended_) return;
  if (total_ >= kSeconds && !firstFrame_) DestroyNow();
  const PlayerInterface* hero = currentPlayer();
  if (!ended_ && (!hero || hero->currentHP() <= 0)) DestroyNow();
  // Nothing more once it has ended in this frame.
  if (ended_) return;
  firstFrame_ = false;
  if (t_ >= delay) {
    t_ = 0;
    Attack();
  }
  // The clocks advance after the tests, so the first strike waits a full delay: with three bubbles
  // and frames of 0.1 s it starts in about the fifth update.
  t_ += time().deltaTime;
  total_ += time().deltaTime;
}

void GodSkill::Attack() {
  const float x = random().range(effects::HeroX() + 0.5f, 2.2f);
  const eng::Vec3 at = transform().position();
  if (!arrPref.empty()) {
    // From three bubbles on the visual is random. The min keeps the index valid even for a value
    // of 1: with four names, 4 becomes 3.
    const std::size_t i =
        bubbleCount < 3
            ? 0
            : std::min(
                  arrPref.size() - 1,
                  static_cast<std::size_t>(random().value() * static_cast<float>(arrPref.size())));
    world().instantiate(arrPref[i], nullptr, eng::Vec3{x, at.y, at.z});
  }
  startSequence(StrikeHit({x, at.y}));
}

eng::Sequence GodSkill::StrikeHit(eng::Vec2 at) {
  co_await eng::wait::seconds(1);
  // Four and five bubbles take the "otherwise" strength, like one.
  const float m = bubbleCount == 2 ? 4.0f : bubbleCount == 3 ? 4.5f : 3.0f;
  float w = 1;
  if (const SkillCaster* hero = heroCaster()) {
    const core::WEAPON_TYPE type = hero->casterWeapon().weapon_type;
    w = type == core::WEAPON_TYPE::SPEAR ? 1.25f : type == core::WEAPON_TYPE::CLAW ? 2.3f : 1.0f;
  }
  // Worked out when the strike lands: two bubbles with a spear give 4 * 1.25 = 5 times the hero's
  // skill damage.
  const float damage = m * w * effects::HeroSkillDamage();
  for (CharacterController* enemy : effects::TargetsInCircle(world(), at, 1))
    enemy->HitDamage(HIT::NORMAL, damage);
  effects::Shake(0.1f, 0.5f);
}

void GodSkill::Unsubscribe() {
  // The token is cleared after removal, so the later call from onDestroy does nothing.
  if (!endBattle_) return;
  if (core::GameManager* gm = core::GameManager::instance()) gm->event_EndBattle.remove(endBattle_);
  endBattle_ = {};
}

void GodSkill::DestroyNow() {
  if (ended_) return;
  ended_ = true;
  Unsubscribe();
  stopAllSequences();
  world().destroy(gameObject());
}

void GodSkill::onDestroy() {
  Unsubscribe();
}

std::string GodSkill::MissingPart() const {
  if (arrPref.empty()) return "arrPref";
  for (const std::string& name : arrPref)
    if (std::string m = effects::MissingTemplate(world(), "arrPref", name); !m.empty()) return m;
  return {};
}

}  // namespace hero
