/*
 * Draws a sprite as one textured polygon or as nine patches, and decides whether a pointer hits
 * it. Both paths get the atlas data from frame() and the place from the RectTransform, which
 * reports an unturned screen rectangle and a separate turn that has to be combined with it here.
 * Drawing first fits the rectangle to the sprite's proportions if asked, then cuts it into patches
 * or maps the outline from fillPolygon() onto it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ArtLibrary.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {
namespace {

constexpr float kReferencePixelsPerUnit = 100;

// Finds where a ray from the centre of the unit square leaves it, with angles counter-clockwise
// from the right. The direction is scaled until its larger component is 0.5, so 0 degrees gives
// (1, 0.5) and 45 gives (1, 1). The divisor is at least about 0.7, as sine and cosine are not
// small together.
Vec2 onSquare(float degrees) {
  const float a = degrees * kDegToRad;
  const Vec2 d{std::cos(a), std::sin(a)};
  const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
  return Vec2{0.5f, 0.5f} + d * t;
}

}  // namespace

// An empty sprite yields the white frame, so an image without a sprite draws as a plain rectangle
// in its colour. Null means there is no art library.
const SpriteFrame* Image::frame() const {
  const ArtLibrary* art = world().service<ArtLibrary>();
  if (!art) return nullptr;
  const Sprite& s = activeSprite();
  return s.empty() ? &art->white() : &art->frame(s.name);
}

void Image::setNativeSize() {
  const SpriteFrame* f = frame();
  RectTransform* rt = rectTransform();
  if (!f || !rt || activeSprite().empty()) return;
  // A sprite 64 pixels wide at 50 pixels per unit becomes 128 canvas units wide. This sets the
  // size delta, which is the whole size only while the anchors coincide.
  const float k = kReferencePixelsPerUnit / f->pixelsPerUnit;
  rt->setSizeDelta({f->width * k, f->height * k});
}

std::vector<Vec2> Image::fillPolygon() const {
  const float f = type_ == Type::Filled ? fillAmount_ : 1;
  if (f <= 0) return {};
  if (type_ != Type::Filled || f >= 1) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  switch (fillMethod_) {
    case FillMethod::Horizontal:
      if (fillOrigin_ == 1) return {{1 - f, 0}, {1, 0}, {1, 1}, {1 - f, 1}};
      return {{0, 0}, {f, 0}, {f, 1}, {0, 1}};
    case FillMethod::Vertical:
      if (fillOrigin_ == 1) return {{0, 1 - f}, {1, 1 - f}, {1, 1}, {0, 1}};
      return {{0, 0}, {1, 0}, {1, f}, {0, f}};
    case FillMethod::Radial360: {
      static constexpr float kStart[] = {-90, 0, 90, 180};
      const float start = kStart[std::clamp(fillOrigin_, 0, 3)];
      const float dir = clockwise_ ? -1.0f : 1.0f;
      const float sweep = f * 360;
      // The centre comes first because drawUi fans its triangles from point 0. A sweep above 180
      // degrees makes the outline concave, yet each part of it can still be reached straight from
      // the centre.
      std::vector<Vec2> pts{{0.5f, 0.5f}, onSquare(start)};
      // Corners of the square lie at 45 + 90k degrees; include those the sweep passes.
      std::vector<float> passes;
      for (int k = 0; k < 4; ++k) {
        const float corner = 45.0f + 90.0f * static_cast<float>(k);
        // Degrees from the start to this corner in the fill direction. Adding 720 keeps the fmod
        // argument positive, as its result takes the sign of the argument. Clockwise from the
        // bottom (-90), the corner at 225 gives -315 + 720 = 405, so 45; a quarter fill sweeps 90
        // and includes it.
        const float along = std::fmod((corner - start) * dir + 720.0f, 360.0f);
        if (along > 0 && along < sweep) passes.push_back(along);
      }
      // A clockwise sweep meets the corners in falling angle order, so without sorting the outline
      // would cross itself.
      std::sort(passes.begin(), passes.end());
      for (float a : passes)
        pts.push_back(onSquare(start + dir * a));
      pts.push_back(onSquare(start + dir * sweep));
      return pts;
    }
  }
  return {};
}

bool Image::hitTest(Vec2 screenPoint) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return false;
  const Rect r = rt->screenRect();
  // The rectangle is unturned, so the point is turned back before it is compared.
  screenPoint = rt->screenTurn().undo(screenPoint);
  if (!r.contains(screenPoint)) return false;
  if (alphaThreshold_ <= 0) return true;
  const ArtLibrary* art = world().service<ArtLibrary>();
  const SpriteFrame* f = frame();
  if (!art || !f) return true;
  const Vec2 uv = r.normalized(screenPoint);
  return art->alphaAt(*f, uv.x, uv.y) >= alphaThreshold_;
}

void Image::drawUi(const UiDrawContext& ctx) const {
  const SpriteFrame* f = frame();
  const RectTransform* rt = rectTransform();
  if (!f || !rt) return;
  const Color c = drawColor();
  if (c.a <= 0) return;
  Rect r = rt->screenRect();
  if (preserveAspect_ && f->width > 0 && f->height > 0) {
    const float aspect = static_cast<float>(f->width) / static_cast<float>(f->height);
    // The longer side shrinks and the rest is split evenly: a square sprite in a 200 by 100
    // rectangle is drawn 100 wide, moved right by 50.
    if (r.width / r.height > aspect) {
      const float w = r.height * aspect;
      r.x += (r.width - w) / 2;
      r.width = w;
    } else {
      const float h = r.width / aspect;
      r.y += (r.height - h) / 2;
      r.height = h;
    }
  }
  const TextureRef tex = RenderContext::atlasOf(*f);
  const ScreenTurn turn = rt->screenTurn();
  if (type_ == Type::Sliced && f->hasBorder()) {
    // Nine patches: corners keep their size, edges stretch one way, the middle both.
    const float k = ctx.canvasScale * kReferencePixelsPerUnit / f->pixelsPerUnit;
    // Borders run left, bottom, right, top. In a sprite of 100 pixels per unit at canvas scale 2,
    // a border of 10 covers 20 screen pixels.
    const float bl = f->border[0] * k, bb = f->border[1] * k, br = f->border[2] * k,
                bt = f->border[3] * k;
    const float xs[4] = {r.x, r.x + bl, r.x + r.width - br, r.x + r.width};
    const float ys[4] = {r.y, r.y + bb, r.y + r.height - bt, r.y + r.height};
    float us[4] = {0, f->border[0] / f->width, 1 - f->border[2] / f->width, 1};
    float vs[4] = {0, f->border[1] / f->height, 1 - f->border[3] / f->height, 1};
    // Borders that leave no middle in the sprite stretch its central pixel instead.
    const auto middle = [](float(&t)[4], int size) {
      const float px = 1.0f / static_cast<float>(size);
      // With borders of 16 and 16 in a 32-pixel sprite both cuts lie at 0.5; they move half a
      // pixel apart each way, to 15.5/32 and 16.5/32.
      if (t[2] - t[1] < px) {
        const float mid = (t[1] + t[2]) / 2;
        t[1] = mid - px / 2;
        t[2] = mid + px / 2;
      }
    };
    middle(us, f->width);
    middle(vs, f->height);
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
        // A zero border gives an empty cell, and borders wider than the rectangle a negative
        // middle: 15 + 15 in a width of 20 leaves -10.
        if (cell.width <= 0 || cell.height <= 0) continue;
        Vec2 px[4];
        ctx.corners(cell, px, turn);
        ctx.render->quad(tex, BlendMode::Alpha, px,
                         RenderContext::uvOf(*f, us[i], vs[j], us[i + 1], vs[j + 1]), c);
      }
    return;
  }
  // Sliced images whose sprite has no border also arrive here and get the full square.
  const std::vector<Vec2> poly = fillPolygon();
  if (poly.size() < 3) return;
  const UvRect full = RenderContext::uvOf(*f);
  std::vector<Vertex> verts;
  verts.reserve(poly.size());
  // The same 0..1 point picks the place and the texel, so a partial fill crops the sprite instead
  // of squeezing it. The v ends are swapped because n.y grows upwards.
  for (const Vec2& n : poly) {
    const Vec2 p = ctx.toDevice(turn.apply({r.x + n.x * r.width, r.y + n.y * r.height}));
    verts.push_back(
        DrawList::vertex(p.x, p.y, lerp(full.u0, full.u1, n.x), lerp(full.v1, full.v0, n.y), c));
  }
  std::vector<int> idx;
  for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i)
    idx.insert(idx.end(), {0, i, i + 1});
  ctx.render->list->addTriangles(tex, BlendMode::Alpha, verts, idx);
}

}  // namespace eng::ui
