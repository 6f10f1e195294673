/*
 * Takes a snapshot of a sprite renderer at the burst, then simulates and draws the pieces from
 * that alone. explode() stores the look and the world axes and fills the piece list, replacing a
 * burst still in flight; onUpdate() moves and ages the pieces, and draw() shows them until the
 * list is empty. Positions are in world space, so moving the object afterwards does not carry the
 * pieces along.
 */
#include "engine/render/SpriteExplosion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {

void SpriteExplosion::explode(const SpriteRenderer& source) {
  const ArtLibrary* art = world().service<ArtLibrary>();
  if (!art || source.sprite().empty()) return;
  const SpriteFrame& f = art->frame(source.sprite().name);
  const Transform& t = source.transform();
  const Vec2 o = t.transformPoint({0, 0, 0}).xy();
  // Subtracting the transformed origin leaves only rotation and scale in the axes; o carries the
  // position.
  ex_ = t.transformPoint({1, 0, 0}).xy() - o;
  ey_ = t.transformPoint({0, 1, 0}).xy() - o;
  sprite_ = source.sprite();
  color_ = source.color();
  flipX_ = source.flipX();
  pieces_.clear();
  // The count is per side: 6 gives 36 pieces, and the clamp caps a burst at 256.
  const int n = std::clamp(pieces, 1, 16);
  const Vec2 size = f.worldSize();
  Random& rng = rng_;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      Piece p;
      p.u0 = static_cast<float>(i) / n;
      p.u1 = static_cast<float>(i + 1) / n;
      p.v0 = static_cast<float>(j) / n;
      p.v1 = static_cast<float>(j + 1) / n;
      // Centre of the piece in sprite units around the pivot, then in the world.
      const float s = ((p.u0 + p.u1) / 2 - f.pivot.x) * size.x;
      const float u = ((p.v0 + p.v1) / 2 - f.pivot.y) * size.y;
      p.position = o + ex_ * s + ey_ * u;
      // With rotation 90 and angle 60 the directions span 60 to 120 degrees; angle 360 covers the
      // full circle.
      const float a = (rotation + rng.range(-0.5f, 0.5f) * angle) * kDegToRad;
      const Vec2 out = (p.position - o).normalized();
      p.velocity = Vec2{std::cos(a), std::sin(a)} * (strength * rng.range(0.5f, 1.0f)) +
                   out * (radius * rng.range(0.5f, 1.5f));
      p.spin = rng.range(-360, 360);
      pieces_.push_back(p);
    }
}

void SpriteExplosion::explodeOwn() {
  if (auto* sr = gameObject().getComponent<SpriteRenderer>()) {
    explode(*sr);
    sr->setEnabled(false);
  }
}

void SpriteExplosion::onUpdate() {
  const float dt = time().deltaTime;
  for (Piece& p : pieces_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(pieces_, [this](const Piece& p) { return p.age >= lifetime; });
}

void SpriteExplosion::draw(const RenderContext& ctx) const {
  if (pieces_.empty()) return;
  const SpriteFrame& f = ctx.art->frame(sprite_.name);
  const Vec2 size = f.worldSize();
  for (const Piece& p : pieces_) {
    // With a lifetime of 1, a piece aged 0.25 keeps 0.75 of the tint's alpha.
    const float fade = 1 - clamp01(p.age / lifetime);
    const float a = p.rotation * kDegToRad;
    const float c = std::cos(a), s = std::sin(a);
    // The turn happens in sprite space, before the stored axes apply, so a stretched sprite's
    // pieces keep stretching along its own axes.
    const Vec2 ax = ex_ * c + ey_ * s, ay = ey_ * c - ex_ * s;
    const float hw = (p.u1 - p.u0) * size.x / 2, hh = (p.v1 - p.v0) * size.y / 2;
    const auto at = [&](float x, float y) { return ctx.toPixels(p.position + ax * x + ay * y); };
    const Vec2 px[4] = {at(-hw, -hh), at(hw, -hh), at(hw, hh), at(-hw, hh)};
    // When mirrored, the first of 6 columns samples u from 5/6 to 1, so the pieces together start
    // as the mirrored picture.
    const float u0 = flipX_ ? 1 - p.u1 : p.u0, u1 = flipX_ ? 1 - p.u0 : p.u1;
    ctx.quad(RenderContext::atlasOf(f), BlendMode::Alpha, px,
             RenderContext::uvOf(f, u0, p.v0, u1, p.v1, flipX_, false),
             color_.withAlpha(color_.a * fade));
  }
}

}  // namespace eng
