/*
 * Places a sword that strikes when its animation reports "Hit" and removes itself after 2.5 s.
 * Extra swords are clones made by a sequence that Initialize starts, so the bubble count must be
 * set before that call.
 */
#include "hero/skills/SwordSkill2.h"

#include "core/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "hero/CharacterController.h"
#include "hero/skills/EffectContext.h"

namespace hero {

constexpr float kSwordSeconds = 2.5f;

void SwordSkill2::onCreate() {
  world().destroy(gameObject(), kSwordSeconds);
}

void SwordSkill2::bindAnimationEvents(eng::AnimationEventTable& table) {
  table.on("Hit", [this] { Hit(); });
}

void SwordSkill2::Initialize(bool castedAI) {
  SkillEffectPrefab::Initialize(castedAI);
  if (bubbleCount > 1) startSequence(SummonCopies());
}

// Clones appear 0.5 and 1 unit to the right, after 0.3 and 0.6 s. Initialize is not called on them
// here, so they summon no further swords.
eng::Sequence SwordSkill2::SummonCopies() {
  const core::DataManager* d = core::DataManager::instance();
  const auto copy = [&](float dx, float factor) {
    const eng::Vec3 at = transform().position() + eng::Vec3{dx, 0, 0};
    eng::GameObject& o = world().clone(gameObject());
    o.transform().setPosition(at);
    if (auto* sword = o.getComponent<SwordSkill2>()) sword->damageFactor = factor;
  };
  effects::Play("skill_sword_summonsword");
  co_await eng::wait::seconds(0.3f);
  copy(0.5f, d ? effects::Entry(d->WEAPON_SKILL_ACTIVE2_SWORD_DAMAGE, 1) : 0);
  effects::Play("skill_sword_summonsword");
  if (bubbleCount > 2) {
    co_await eng::wait::seconds(0.3f);
    // The third sword gets twice its table entry, the second sword its plain entry.
    copy(1, d ? 2 * effects::Entry(d->WEAPON_SKILL_ACTIVE2_SWORD_DAMAGE, 2) : 0);
    effects::Play("skill_sword_summonsword");
  }
}

void SwordSkill2::Hit() {
  const eng::Vec2 at = transform().position().xy();
  // Targets are gathered before any damage is dealt, so a kill cannot change the list being
  // walked.
  const std::vector<CharacterController*> targets = effects::TargetsInCircle(world(), at, range);
  const float damage = effects::CasterDamage(isCastedAI) * damageFactor;
  for (CharacterController* enemy : targets)
    enemy->HitDamage(HIT::NORMAL, damage);
  // A strike that finds nobody does not shake the camera.
  if (!targets.empty()) effects::Shake(0.2f, 0.5f);
}

std::string SwordSkill2::MissingPart() const {
  // Its strike comes from its animation's "Hit" event.
  if (!gameObject().getComponentInChildren<eng::Animator>(true)) return "animator";
  return {};
}

}  // namespace hero
