/*
 * Drives the fist through one main sequence, Fist, which waits for each Slide to finish but starts
 * each Punch alongside itself, so a blow's delay does not stretch the punching rhythm. Enemies are
 * carried into Punch as handles because they can disappear before the blow lands. Without a fist
 * object the timing and damage still run.
 */
#include "hero/skills/EpicSkill4.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "hero/CharacterController.h"
#include "hero/skills/EffectContext.h"

namespace hero {

void EpicSkill4::Initialize(bool) {
  startSequence(Fist());
}

eng::Sequence EpicSkill4::Slide(eng::Handle<eng::GameObject> fist, eng::Vec3 to) {
  for (float t = 0; t < 0.5f; t += time().deltaTime) {
    if (eng::GameObject* o = fist.get()) {
      const eng::Vec3 p = o->transform().position();
      // Covers a share of the remaining distance each frame, so it slows down and stops short of
      // the target: at 0.02 seconds a frame it moves 10%, leaving about 7% after half a second.
      // The clamp prevents overshooting on frames longer than 0.2 seconds.
      o->transform().setPosition(p + (to - p) * eng::clamp01(5 * time().deltaTime));
    }
    co_await eng::wait::nextFrame();
  }
}

eng::Sequence EpicSkill4::Fist() {
  const eng::Vec3 at = transform().position();
  const eng::Vec3 p{-4.2f, at.y, at.z};
  const eng::Handle<eng::GameObject> fist =
      pref.empty() ? nullptr : world().instantiate(pref, &gameObject(), p);
  effects::Play("boss_T3_thunder");
  const float m = bubbleCount == 3 ? 1.3f : 1.0f;
  const float damage = m * effects::HeroSkillDamage() * damageFactor;
  co_await Slide(fist, p + eng::Vec3{1, 0, 0});
  co_await eng::wait::seconds(0.5f);
  // Zero bubbles still give one punch, and five give three.
  const int punches = std::clamp(bubbleCount, 1, 3);
  for (int i = 0; i < punches; ++i) {
    if (eng::GameObject* o = fist.get())
      if (auto* a = o->getComponentInChildren<eng::Animator>())
        a->setTrigger(i == 1 ? "Attack2" : "Attack1");
    std::vector<eng::Handle<CharacterController>> targets;
    // Starts at the fist's entry point, not at the effect's x, and reaches from -4.2 to 3.8.
    for (CharacterController* enemy : effects::TargetsOnRay(world(), {-4.2f, at.y + 0.5f}, 8))
      targets.emplace_back(enemy);
    if (!targets.empty()) startSequence(Punch(std::move(targets), damage));
    co_await eng::wait::seconds(0.583f);
  }
  co_await eng::wait::seconds(1);
  // Heads one unit left of where the fist was created, back past its starting point.
  co_await Slide(fist, p + eng::Vec3{-1, 0, 0});
  world().destroy(gameObject());
}

eng::Sequence EpicSkill4::Punch(std::vector<eng::Handle<CharacterController>> targets,
                                float damage) {
  co_await eng::wait::seconds(0.1f);
  for (const eng::Handle<CharacterController>& h : targets)
    if (CharacterController* enemy = h.get(); enemy && enemy->IsLive())
      enemy->HitDamage(HIT::NORMAL, damage);
  effects::Shake(0.3f, 0.5f);
}

std::string EpicSkill4::MissingPart() const {
  return effects::MissingTemplate(world(), "pref", pref);
}

}  // namespace hero
