/*
 * Resolves anchors, pivot, size and scale into rectangles in canvas units and screen pixels.
 * mapping() does the work by climbing the parents up to the canvas; nothing is cached, so a change
 * shows in the next query and each query pays for the climb. Rotation stays out of the rectangles
 * and is handed out as a ScreenTurn for callers to apply.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"

namespace eng::ui {

void RectTransform::stretch(float inset) {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  anchoredPosition_ = {};
  // The size delta adds to the anchor spread, so it is negative here: with a centred pivot, a
  // parent 200 wide and inset 10 give a width of 180, from 10 to 190.
  sizeDelta_ = {-2 * inset, -2 * inset};
}

void RectTransform::setOffsetMin(Vec2 min) {
  // Read before the fields it is computed from are overwritten. With a centred pivot and corners
  // at -50 and 50, a new minimum of -30 gives size 80 and position 10, and the maximum is still 10
  // + 40 = 50.
  const Vec2 max = offsetMax();
  sizeDelta_ = {max.x - min.x, max.y - min.y};
  anchoredPosition_ = {min.x + sizeDelta_.x * pivot_.x, min.y + sizeDelta_.y * pivot_.y};
}

void RectTransform::setOffsetMax(Vec2 max) {
  const Vec2 min = offsetMin();
  sizeDelta_ = {max.x - min.x, max.y - min.y};
  anchoredPosition_ = {min.x + sizeDelta_.x * pivot_.x, min.y + sizeDelta_.y * pivot_.y};
}

void RectTransform::place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
  // Equal anchors have no spread, so the size does not depend on the parent's.
  anchorMin_ = anchorMax_ = anchor;
  anchoredPosition_ = position;
  sizeDelta_ = size;
  pivot_ = pivot;
}

RectTransform::Mapping RectTransform::mapping() const {
  const GameObject& o = gameObject();
  // The canvas ends the climb: its rectangle starts at 0, 0 and its own anchors and scale are not
  // used.
  if (const Canvas* c = o.getComponent<Canvas>()) {
    const Vec2 s = c->size();
    return {{}, {1, 1}, {0, 0, s.x, s.y}};
  }
  Mapping parent;
  const GameObject* p = o.parent();
  const RectTransform* prt = p ? p->getComponent<RectTransform>() : nullptr;
  // Without a RectTransform on the parent, the default mapping remains: an empty rectangle at the
  // origin with scale 1.
  if (prt) parent = prt->mapping();
  const Rect& pr = parent.local;
  const Vec2 amin{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
  const Vec2 amax{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
  const Vec2 size = amax - amin + sizeDelta_;
  // The pivot point in the parent's local units, the one point that scaling leaves in place.
  const Vec2 pp{lerp(amin.x, amax.x, pivot_.x) + anchoredPosition_.x,
                lerp(amin.y, amax.y, pivot_.y) + anchoredPosition_.y};
  const Vec3 ls = transform().localScale();
  // canvas = parent(pp + s * (p - pp)) = parent.offset + parent.scale * (pp * (1 - s) + s * p)
  Mapping m;
  m.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
  // With the pivot at 100, scale 2 and an unscaled parent, the offset is -100: local 100 stays at
  // 100 and local 50 moves to 0.
  m.offset = {parent.offset.x + parent.scale.x * pp.x * (1 - ls.x),
              parent.offset.y + parent.scale.y * pp.y * (1 - ls.y)};
  m.local = {pp.x - size.x * pivot_.x, pp.y - size.y * pivot_.y, size.x, size.y};
  return m;
}

Rect RectTransform::canvasRect() const {
  const Mapping m = mapping();
  const Vec2 a{m.offset.x + m.scale.x * m.local.x, m.offset.y + m.scale.y * m.local.y};
  const Vec2 b{m.offset.x + m.scale.x * (m.local.x + m.local.width),
               m.offset.y + m.scale.y * (m.local.y + m.local.height)};
  // A negative scale swaps the corners, so the smaller one becomes the origin and the size stays
  // positive.
  const float x0 = a.x < b.x ? a.x : b.x, y0 = a.y < b.y ? a.y : b.y;
  return {x0, y0, std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Rect RectTransform::screenRect() const {
  const Rect r = canvasRect();
  const Canvas* c = canvas();
  const float s = c ? c->scale() : 1;
  const Vec2 o = c ? c->screenOrigin() : Vec2{};
  return {o.x + r.x * s, o.y + r.y * s, r.width * s, r.height * s};
}

Vec2 ScreenTurn::apply(Vec2 p) const {
  const Vec2 d{p.x - pivot.x, p.y - pivot.y};
  return {pivot.x + d.x * cos - d.y * sin, pivot.y + d.x * sin + d.y * cos};
}

// Rotates by the opposite angle by flipping the sign of the sine terms; this inverts apply() as
// long as cos and sin come from one angle.
Vec2 ScreenTurn::undo(Vec2 p) const {
  const Vec2 d{p.x - pivot.x, p.y - pivot.y};
  return {pivot.x + d.x * cos + d.y * sin, pivot.y - d.x * sin + d.y * cos};
}

ScreenTurn RectTransform::screenTurn() const {
  ScreenTurn t;
  const float degrees = gameObject().transform().localRotation();
  // An unrotated element gets the identity turn without a climb through its parents.
  if (degrees == 0) return t;
  const Mapping m = mapping();
  const Canvas* c = canvas();
  const float s = c ? c->scale() : 1;
  t.pivot = {(m.offset.x + m.scale.x * (m.local.x + m.local.width * pivot_.x)) * s,
             (m.offset.y + m.scale.y * (m.local.y + m.local.height * pivot_.y)) * s};
  const float a = degrees * kDegToRad;
  t.cos = std::cos(a);
  t.sin = std::sin(a);
  return t;
}

// Includes the anchor spread, so it follows the parent's size unless the anchors coincide.
Vec2 RectTransform::size() const {
  const Mapping m = mapping();
  return {m.local.width, m.local.height};
}

Canvas* RectTransform::canvas() const {
  return gameObject().getComponentInParent<Canvas>();
}

RectTransform& rectOf(GameObject& object) {
  if (auto* rt = object.getComponent<RectTransform>()) return *rt;
  return object.addComponent<RectTransform>();
}

}  // namespace eng::ui
