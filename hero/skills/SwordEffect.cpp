/*
 * Drives a wave from creation to removal in Move, while onTriggerEnter deals the damage and
 * ExtraWaves adds the followers. Movement starts in onCreate, but the followers wait for
 * Initialize, since only then is the bubble count known: it must be set before that call.
 */
#include "hero/skills/SwordEffect.h"

#include "core/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "hero/CharacterController.h"
#include "hero/skills/EffectContext.h"

namespace hero {

void SwordEffect::onCreate() {
  originPos = transform().position();
  StartMove();
}

// Stops a running move first, so that two sequences never steer the wave at once.
void SwordEffect::StartMove() {
  stopSequence(move_);
  move_ = startSequence(Move());
}

void SwordEffect::MoveTo(eng::Vec3 at) {
  if (auto* body = gameObject().getComponent<eng::RigidBody>())
    body->movePosition(at.xy());
  else
    transform().setPosition(at);
}

eng::Sequence SwordEffect::Move() {
  const eng::Vec3 target = transform().position() + eng::Vec3{moveDistance, 0, 0};
  float t = 0;
  bool ended = false;
  while (t < 1) {
    const eng::Vec3 at = transform().position();
    // Slows as it nears the target: at 60 frames a second the share is 3/60 = 0.05, so the first
    // step is 0.2 of 4 units. The clamp keeps a long frame from overshooting.
    MoveTo(at + (target - at) * eng::clamp01(time().deltaTime * moveSpeed));
    t += time().deltaTime;
    // `ended` makes the trigger fire once, leaving 0.4 s for the closing animation.
    if (!ended && t >= 0.6f) {
      ended = true;
      if (eng::Animator* a = ani.get()) a->setTrigger("End");
    }
    co_await eng::wait::nextFrame();
  }
  world().destroy(gameObject());
}

void SwordEffect::Initialize(bool) {
  if (bubbleCount > 1) startSequence(ExtraWaves());
}

// The last follower comes at 0.6 s, before this wave, which runs the sequence, is removed at 1 s.
// Followers are not initialized here, so they start no waves themselves.
eng::Sequence SwordEffect::ExtraWaves() {
  const core::DataManager* d = core::DataManager::instance();
  const auto spawn = [&](const std::string& name, int entry) {
    eng::GameObject* o = name.empty() ? nullptr : world().instantiate(name, nullptr, originPos);
    // Entry 1 is the second wave's factor and entry 2 the third's; without the data manager it is
    // 0.
    if (auto* wave = o ? o->getComponent<SwordEffect>() : nullptr)
      wave->damageFactor = d ? effects::Entry(d->WEAPON_SKILL_ACTIVE1_SWORD_DAMAGE, entry) : 0;
  };
  effects::Play("skill_earthcutting_s");
  co_await eng::wait::seconds(0.3f);
  spawn(obj_2nd, 1);
  effects::Play("skill_earthcutting_s");
  if (bubbleCount > 2) {
    co_await eng::wait::seconds(0.3f);
    spawn(obj_3rd, 2);
    effects::Play("skill_earthcutting_l");
  }
}

void SwordEffect::onTriggerEnter(eng::Collider& other) {
  if (other.tag() != "Monster" && other.tag() != "Named" && other.tag() != "Boss") return;
  CharacterController* fighter = other.gameObject().getComponentInParent<CharacterController>();
  if (!fighter || !fighter->IsLive()) return;
  fighter->HitDamage(HIT::MISS, effects::HeroSkillDamage() * damageFactor);
  effects::Shake(0.15f, 0.5f);
}

std::string SwordEffect::MissingPart() const {
  if (!ani.get()) return "ani";
  if (!gameObject().getComponent<eng::Collider>()) return "collider";
  if (std::string m = effects::MissingTemplate(world(), "obj_2nd", obj_2nd); !m.empty()) return m;
  return effects::MissingTemplate(world(), "obj_3rd", obj_3rd);
}

}  // namespace hero
