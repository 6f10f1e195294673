/*
 * Plays the beam as a single sequence started on creation: it builds the visuals, waits, strikes
 * once, fades them and destroys the effect. The visuals are children of the effect and are held by
 * handles, which are resolved again after waits because the objects may be gone by then. Missing
 * visuals do not stop the strike. MissingPart lets a caller check the template names beforehand.
 */
#include "hero/skills/EpicSkill2.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "hero/CharacterController.h"
#include "hero/skills/EffectContext.h"

namespace hero {

void EpicSkill2::onCreate() {
  startSequence(Beam());
}

eng::Sequence EpicSkill2::Beam() {
  co_await effects::WaitDelay(delay);
  const eng::Vec3 at = transform().position();
  // Size follows the bubbles: one gives flares of scale 0.3, three give 0.9.
  const float flare = 0.3f * static_cast<float>(bubbleCount);
  const auto make = [&](const std::string& name, eng::Vec3 where) -> eng::Handle<eng::GameObject> {
    eng::GameObject* o = name.empty() ? nullptr : world().instantiate(name, &gameObject(), where);
    if (o) o->transform().setLocalScale({flare, flare, 1});
    return o;
  };
  const eng::Handle<eng::GameObject> start = make(pref_Start, {at.x - 2.3f, at.y + 0.5f, at.z});
  const eng::Handle<eng::GameObject> end = make(pref_End, {at.x + 2.3f, at.y + 0.5f, at.z});
  eng::GameObject* beamObject =
      pref_Beam.empty()
          ? nullptr
          : world().instantiate(pref_Beam, &gameObject(), eng::Vec3{at.x, at.y + 0.5f, at.z - 1});
  const eng::Handle<eng::LineRenderer> beam =
      beamObject ? beamObject->getComponentInChildren<eng::LineRenderer>() : nullptr;
  if (eng::LineRenderer* line = beam.get()) {
    // The positions below are world coordinates; read as local ones, they would be shifted by the
    // beam object's own place.
    line->setUseWorldSpace(true);
    line->setPositions({{at.x - 2.3f, at.y + 0.5f, at.z}, {at.x + 2.3f, at.y + 0.5f, at.z}});
    line->setWidthMultiplier(4 * static_cast<float>(bubbleCount));
  }
  effects::Play("boss_T2_beamdown");
  co_await eng::wait::seconds(0.3f * destroyTime);

  // Four and five bubbles take the "otherwise" strength, like one.
  const float m = bubbleCount == 2 ? 2.0f : bubbleCount == 3 ? 4.0f : 1.0f;
  // Uses the hero's damage even when isCastedAI is set. Three bubbles strike at four times the
  // base.
  const float damage = m * effects::HeroSkillDamage() * damageFactor;
  // The ray runs rightwards, so it starts one range to the left and is two ranges long. At x 1
  // with range 3 it covers -2 to 4.
  for (CharacterController* enemy :
       effects::TargetsOnRay(world(), {at.x - range, at.y + 0.3f}, 2 * range))
    enemy->HitDamage(HIT::NORMAL, damage);
  effects::Shake(0.15f, 0.5f);

  const auto widthOf = [](const eng::LineRenderer* line) {
    return line ? line->widthMultiplier() : 0.0f;
  };
  const auto scaleOf = [](const eng::GameObject* o) {
    return o ? o->transform().localScale() : eng::Vec3{};
  };
  // Starting sizes are read once, before the fade. Scaling from these fixed values makes the
  // shrink linear; scaling the current size each frame would compound it.
  const float w0 = widthOf(beam.get());
  const eng::Vec3 s0 = scaleOf(start.get());
  const eng::Vec3 e0 = scaleOf(end.get());
  for (float t = 0; t < 0.5f; t += time().deltaTime) {
    // Falls from 1 to 0 over half a second: at t = 0.25 it is 0.5.
    const float k = 1 - eng::clamp01(2 * t);
    if (eng::LineRenderer* line = beam.get()) line->setWidthMultiplier(w0 * k);
    if (eng::GameObject* o = start.get()) o->transform().setLocalScale({s0.x * k, s0.y * k, 1});
    if (eng::GameObject* o = end.get()) o->transform().setLocalScale({e0.x * k, e0.y * k, 1});
    co_await eng::wait::nextFrame();
  }
  // The loop's last t is below 0.5, so a sliver of width can remain; this removes it before the
  // final wait.
  if (eng::LineRenderer* line = beam.get()) line->setWidthMultiplier(0);
  co_await eng::wait::seconds(0.7f * destroyTime);
  world().destroy(gameObject());
}

// Checks in the order start, beam, end and reports the first problem found.
std::string EpicSkill2::MissingPart() const {
  for (const auto& [field, name] :
       {std::pair<const char*, const std::string*>{"pref_Start", &pref_Start},
        {"pref_Beam", &pref_Beam},
        {"pref_End", &pref_End}})
    if (std::string m = effects::MissingTemplate(world(), field, *name); !m.empty()) return m;
  return {};
}

}  // namespace hero
