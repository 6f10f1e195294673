/*
 * Copies the sprite once on enabling, then the placement in the late update, when the frame's
 * ordinary updates are done.
 */
#include "hero/ShadowParts.h"

namespace hero {

void ShadowParts::copyPlacement(const eng::Transform& from) {
  eng::Transform& t = transform();
  // Position and scale are local but rotation is world, so the shadow lines up only when both
  // parents share the same placement.
  t.setLocalPosition(from.localPosition());
  t.setRotation(from.rotation());
  t.setLocalScale(from.localScale());
}

void ShadowParts::onEnable() {
  if (!spriteRenderer) spriteRenderer = gameObject().getComponent<eng::SpriteRenderer>();
  const eng::SpriteRenderer* t = target.get();
  if (!t) return;
  if (eng::SpriteRenderer* own = spriteRenderer.get()) own->setSprite(t->sprite());
  copyPlacement(t->transform());
}

void ShadowParts::onLateUpdate() {
  if (const eng::GameObject* follow = ts_Target.get())
    copyPlacement(follow->transform());
  else if (const eng::SpriteRenderer* t = target.get())
    copyPlacement(t->transform());
}

}  // namespace hero
