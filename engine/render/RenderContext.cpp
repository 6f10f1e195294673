/*
 * Turns an atlas frame and its placement into one textured quad on the draw list. worldSprite sets
 * the corners out around the pivot, maps them through toPixels and passes them with uvOf's
 * rectangle to quad, which rounds and appends them. list must point at a draw list before either
 * drawing method runs.
 */
#include "engine/render/RenderContext.h"

#include <cmath>

#include "engine/render/ArtLibrary.h"

namespace eng {

UvRect RenderContext::uvOf(const SpriteFrame& f, float su0, float sv0, float su1, float sv1,
                           bool flipX, bool flipY) {
  const float pw = ArtLibrary::kPageSize;
  UvRect uv;
  uv.u0 = (f.x + su0 * f.width) / pw;
  uv.u1 = (f.x + su1 * f.width) / pw;
  // Sub-rectangles count up from the bottom but page rows count down: with f.y 10, height 20 and
  // sv1 0.75, v0 is (10 + 0.25 * 20) / pw, or 15 / pw.
  uv.v0 = (f.y + (1 - sv1) * f.height) / pw;  // top edge
  uv.v1 = (f.y + (1 - sv0) * f.height) / pw;  // bottom edge
  if (flipX) std::swap(uv.u0, uv.u1);
  if (flipY) std::swap(uv.v0, uv.v1);
  return uv;
}

void RenderContext::quad(TextureRef tex, BlendMode blend, const Vec2 (&px)[4], const UvRect& uv,
                         const Color& color) const {
  // Corners snap to whole pixels so neighbouring tiles meet without seams.
  const auto snap = [](float f) { return std::round(f); };
  const Vertex v[4] = {
      DrawList::vertex(snap(px[3].x), snap(px[3].y), uv.u0, uv.v0, color),  // top-left
      DrawList::vertex(snap(px[2].x), snap(px[2].y), uv.u1, uv.v0, color),  // top-right
      DrawList::vertex(snap(px[1].x), snap(px[1].y), uv.u1, uv.v1, color),  // bottom-right
      DrawList::vertex(snap(px[0].x), snap(px[0].y), uv.u0, uv.v1, color),  // bottom-left
  };
  list->addQuad(tex, blend, v);
}

void RenderContext::worldSprite(const SpriteFrame& f, Vec2 origin, Vec2 ex, Vec2 ey,
                                const Color& color, bool flipX, bool flipY, BlendMode blend) const {
  const Vec2 size = f.worldSize();
  // With pivot.x 0.25 and width 2, l is -0.5 and r is 1.5, which puts origin on the pivot.
  const float l = -f.pivot.x * size.x, r = (1 - f.pivot.x) * size.x;
  const float b = -f.pivot.y * size.y, t = (1 - f.pivot.y) * size.y;
  const auto at = [&](float s, float u) { return toPixels(origin + ex * s + ey * u); };
  const Vec2 px[4] = {at(l, b), at(r, b), at(r, t), at(l, t)};
  quad(atlasOf(f), blend, px, uvOf(f, 0, 0, 1, 1, flipX, flipY), color);
}

}  // namespace eng
