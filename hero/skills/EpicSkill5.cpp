/*
 * Creates the holder, hands the cast's values to the spirit inside it and slides the holder into
 * place. The fighting itself is left to the spirit.
 */
#include "hero/skills/EpicSkill5.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "hero/skills/EffectContext.h"
#include "hero/skills/T5_Incarnation.h"

namespace hero {

void EpicSkill5::Initialize(bool castedAI) {
  isCastedAI = castedAI;
  const eng::Vec3 at = transform().position();
  eng::GameObject* holder =
      pref.empty() ? nullptr
                   : world().instantiate(pref, &gameObject(), eng::Vec3{at.x - 1, at.y, at.z});
  auto* spirit = holder ? holder->getComponentInChildren<T5_Incarnation>(true) : nullptr;
  // Covers an empty or failed template as well as a holder without a spirit; the effect is then
  // removed at once.
  if (!spirit) {
    eng::log::warning("skills: the spear spirit's holder \"{}\" carries no spirit", pref);
    world().destroy(gameObject());
    return;
  }
  // These values are set before the spirit's Initialize, so it can already use them there. Zero
  // bubbles stay zero; more than three become three.
  spirit->bubbleCount = std::clamp(bubbleCount, 0, 3);
  spirit->damageFactor = damageFactor;
  spirit->destroyTime = destroyTime;
  spirit->Initialize(castedAI);
  effects::Play("boss_T3_thunder");
  // The holder was created one unit to the left and eases towards the effect's own position.
  startSequence(Slide(holder, at));
}

eng::Sequence EpicSkill5::Slide(eng::Handle<eng::GameObject> holder, eng::Vec3 to) {
  for (float t = 0; t < 0.5f; t += time().deltaTime) {
    if (eng::GameObject* o = holder.get()) {
      const eng::Vec3 p = o->transform().position();
      o->transform().setPosition(p + (to - p) * eng::clamp01(5 * time().deltaTime));
    }
    co_await eng::wait::nextFrame();
  }
}

std::string EpicSkill5::MissingPart() const {
  return effects::MissingTemplate(world(), "pref", pref);
}

}  // namespace hero
