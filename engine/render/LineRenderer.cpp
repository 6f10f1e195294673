/*
 * Turns a list of points into textured quads on the context's draw list. The points are brought to
 * world space and the strip's whole length is measured first, because width and colour follow the
 * distance travelled rather than the point index. Each segment is then widened along its own
 * normal, without joining corners, and in Tile mode cut again wherever the texture repeats.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/ArtLibrary.h"

namespace eng {

void LineRenderer::setPosition(int i, Vec3 p) {
  if (i >= 0 && i < positionCount()) points_[static_cast<std::size_t>(i)] = p;
}

// An index out of range reads as a zero vector, just as setPosition ignores one.
Vec3 LineRenderer::position(int i) const {
  return i >= 0 && i < positionCount() ? points_[static_cast<std::size_t>(i)] : Vec3{};
}

void LineRenderer::draw(const RenderContext& ctx) const {
  if (points_.size() < 2 || widthMultiplier_ <= 0) return;
  const SpriteFrame& f = sprite_.empty() ? ctx.art->white() : ctx.art->frame(sprite_.name);
  std::vector<Vec2> pts;
  pts.reserve(points_.size());
  for (const Vec3& p : points_)
    pts.push_back(worldSpace_ ? p.xy() : transform().transformPoint(p).xy());
  float total = 0;
  for (std::size_t i = 1; i < pts.size(); ++i)
    total += Vec2::distance(pts[i - 1], pts[i]);
  // With all points in one place there is no direction, and the divisions by total would break.
  if (total <= 0) return;

  float along = 0;  // world distance from the first point
  for (std::size_t i = 1; i < pts.size(); ++i) {
    const Vec2 a = pts[i - 1], b = pts[i];
    const float len = Vec2::distance(a, b);
    if (len <= 0) continue;
    const Vec2 dir = (b - a) / len;
    const Vec2 normal{-dir.y, dir.x};
    // Pieces: the whole segment, or cut where the repeating texture wraps.
    float s = 0;
    while (s < len) {
      float e = len;
      float tex0 = 0, tex1 = 1;
      if (mode_ == TextureMode::Tile) {
        const float pos = (along + s) / tileLength_ + offset_.x;
        float frac = pos - std::floor(pos);
        if (1 - frac < 1e-3f) frac = 0;  // at a tile edge, not a sliver before it
        // A piece ends at the next repeat: with tile length 1, no offset and a first segment of
        // 2.5, the pieces are 0..1, 1..2 and 2..2.5, the last showing half the texture.
        e = std::min(len, s + (1 - frac) * tileLength_);
        tex0 = frac;
        tex1 = frac + (e - s) / tileLength_;
      } else {
        tex0 = (along + s) / total + offset_.x;
        tex1 = (along + e) / total + offset_.x;
        tex0 -= std::floor(tex0);
        tex1 = tex0 + (e - s) / total;
      }
      const float t0 = (along + s) / total, t1 = (along + e) / total;
      // Half the width, since the strip extends this far to both sides of the centre line.
      const float w0 = lerp(startWidth_, endWidth_, t0) * widthMultiplier_ * 0.5f;
      const float w1 = lerp(startWidth_, endWidth_, t1) * widthMultiplier_ * 0.5f;
      const Vec2 p0 = a + dir * s, p1 = a + dir * e;
      const Color c0 = Color::lerp(startColor_, endColor_, t0);
      const Color c1 = Color::lerp(startColor_, endColor_, t1);
      const UvRect uv = RenderContext::uvOf(f, clamp01(tex0), 0, std::min(1.0f, tex1), 1);
      const Vec2 q0 = ctx.toPixels(p0 - normal * w0), q1 = ctx.toPixels(p1 - normal * w1);
      const Vec2 q2 = ctx.toPixels(p1 + normal * w1), q3 = ctx.toPixels(p0 + normal * w0);
      const Vertex v[4] = {DrawList::vertex(q3.x, q3.y, uv.u0, uv.v0, c0),
                           DrawList::vertex(q2.x, q2.y, uv.u1, uv.v0, c1),
                           DrawList::vertex(q1.x, q1.y, uv.u1, uv.v1, c1),
                           DrawList::vertex(q0.x, q0.y, uv.u0, uv.v1, c0)};
      ctx.list->addQuad(RenderContext::atlasOf(f), blend_, v);
      // Rounding can leave a step too small to advance s; without this exit the loop might not
      // end.
      if (e <= s + 1e-5f) break;
      s = e;
    }
    along += len;
  }
}

}  // namespace eng
