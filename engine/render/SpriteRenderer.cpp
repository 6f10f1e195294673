/*
 * Hands the transform to the context as a world origin and two unit axes, so rotation and scale
 * reach the sprite; an empty name or zero alpha draws nothing.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/ArtLibrary.h"

namespace eng {

void SpriteRenderer::draw(const RenderContext& ctx) const {
  if (sprite_.empty() || color_.a <= 0) return;
  const SpriteFrame& f = ctx.art->frame(sprite_.name);
  const Transform& t = transform();
  const Vec2 o = t.transformPoint({0, 0, 0}).xy();
  const Vec2 ex = t.transformPoint({1, 0, 0}).xy() - o;
  const Vec2 ey = t.transformPoint({0, 1, 0}).xy() - o;
  ctx.worldSprite(f, o, ex, ey, color_, flipX_, flipY_);
}

}  // namespace eng
