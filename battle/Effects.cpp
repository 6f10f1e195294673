/*
 * Replays a particle burst whenever its object is enabled, and lifts a number while fading all
 * text under it.
 */
#include "battle/Effects.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"

namespace battle {

void BurstOnEnable::onEnable() {
  if (auto* ps = gameObject().getComponent<eng::ParticleSystem>()) {
    ps->stop(true);
    ps->play();
  }
}

void RisingNumber::onUpdate() {
  const float dt = time().deltaTime;
  elapsed_ += dt;
  if (lifeTime > 0) transform().translate({0, rise / lifeTime * dt, 0});
  // Full strength for the first half, then fading out.
  const float fade = lifeTime > 0 ? std::clamp(2 - 2 * elapsed_ / lifeTime, 0.0f, 1.0f) : 1;
  // With a lifeTime of 1, alpha stays 1 until 0.5 s, is 0.5 at 0.75 s and reaches 0 at 1 s.
  for (eng::TextMesh* text : gameObject().getComponentsInChildren<eng::TextMesh>()) {
    eng::Color c = text->color();
    c.a = fade;
    text->setColor(c);
  }
}

}  // namespace battle
