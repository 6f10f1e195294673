/*
 * Moves a content rectangle behind a viewport while it is dragged and, after release, by the
 * velocity left over. Dragging, inertia and setNormalizedPosition all go through scrollBy, which
 * clamps the step, moves the content and raises the change event. It returns the step really
 * taken, and the velocity is built from that. Steps stay in canvas units until scrollBy converts
 * them for the anchored position.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

void ScrollRect::setContent(RectTransform* c) {
  content_ = c;
}

RectTransform* ScrollRect::content() const {
  return dynamic_cast<RectTransform*>(content_.get());
}

void ScrollRect::setViewport(RectTransform* v) {
  viewport_ = v;
}

RectTransform* ScrollRect::viewport() const {
  if (auto* v = dynamic_cast<RectTransform*>(viewport_.get())) return v;
  return gameObject().getComponent<RectTransform>();
}

Vec2 ScrollRect::scrollBy(Vec2 delta) {
  RectTransform* c = content();
  RectTransform* v = viewport();
  if (!c || !v) return {};
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  const Rect cr = c->canvasRect(), vr = v->canvasRect();
  // Content larger than the viewport stays over it; smaller content stays inside it.
  const auto clampAxis = [](float d, float cmin, float csize, float vmin, float vsize) {
    // Aligning the far edges and aligning the near edges give the two limits; min and max order
    // them whichever rectangle is larger. A viewport at 0 of size 100 and content at -50 of size
    // 300 allow steps from -150 to 50.
    const float lo = std::min(vmin + vsize - (cmin + csize), vmin - cmin);
    const float hi = std::max(vmin + vsize - (cmin + csize), vmin - cmin);
    return std::clamp(d, lo, hi);
  };
  Vec2 applied{clampAxis(delta.x, cr.x, cr.width, vr.x, vr.width),
               clampAxis(delta.y, cr.y, cr.height, vr.y, vr.height)};
  if (applied.x == 0 && applied.y == 0) return {};
  // Canvas units to the content's parent units (undoing ancestor scales).
  const Vec2 local = c->size();
  const float sx = local.x != 0 ? cr.width / local.x : 1,
              sy = local.y != 0 ? cr.height / local.y : 1;
  c->setAnchoredPosition(c->anchoredPosition() +
                         Vec2{applied.x / (sx != 0 ? sx : 1), applied.y / (sy != 0 ? sy : 1)});
  changed_.raise(normalizedPosition());
  return applied;
}

Vec2 ScrollRect::normalizedPosition() const {
  RectTransform* c = content();
  RectTransform* v = viewport();
  if (!c || !v) return {};
  const Rect cr = c->canvasRect(), vr = v->canvasRect();
  const auto axis = [](float cmin, float csize, float vmin, float vsize) {
    // Content no larger than the viewport has no range and reports 0. A viewport at 0 of size 100
    // and content at -50 of size 300 give 50 / 200 = 0.25.
    const float range = csize - vsize;
    return range > 0 ? clamp01((vmin - cmin) / range) : 0.0f;
  };
  return {axis(cr.x, cr.width, vr.x, vr.width), axis(cr.y, cr.height, vr.y, vr.height)};
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
  RectTransform* c = content();
  RectTransform* v = viewport();
  if (!c || !v) return;
  const Rect cr = c->canvasRect(), vr = v->canvasRect();
  const Vec2 now = normalizedPosition();
  // The content moves against the position: going from 0.25 to 0.75 over a range of 200 is a step
  // of -100.
  const float dx = (now.x - clamp01(p.x)) * std::max(0.0f, cr.width - vr.width);
  const float dy = (now.y - clamp01(p.y)) * std::max(0.0f, cr.height - vr.height);
  scrollBy({dx, dy});
}

void ScrollRect::onPointerDown(const PointerEventData&) {
  velocity_ = {};
}

void ScrollRect::onBeginDrag(const PointerEventData&) {
  dragging_ = true;
  velocity_ = {};
}

void ScrollRect::onDrag(const PointerEventData& e) {
  const Canvas* cv = gameObject().getComponentInParent<Canvas>();
  const float s = cv ? cv->scale() : 1;
  const Vec2 applied = scrollBy(e.delta / s);
  const float dt = time().unscaledDeltaTime;
  // Averages the old velocity with the speed of this step to smooth uneven input. Because the
  // applied step counts, pushing against an edge halves the velocity each time.
  if (dt > 0) velocity_ = lerp(Vec3{velocity_, 0}, Vec3{applied / dt, 0}, 0.5f).xy();
}

void ScrollRect::onEndDrag(const PointerEventData&) {
  dragging_ = false;
  if (!inertia) velocity_ = {};
}

void ScrollRect::onUpdate() {
  if (dragging_ || !inertia) return;
  const float dt = time().unscaledDeltaTime;
  if (velocity_.length() < 1 || dt <= 0) {
    velocity_ = {};
    return;
  }
  // Raising the rate to dt keeps the decay independent of the frame rate: two frames of 0.5 s slow
  // it as much as one of 1 s.
  velocity_ = velocity_ * std::pow(decelerationRate, dt);
  const Vec2 applied = scrollBy(velocity_ * dt);
  if (applied.x == 0 && applied.y == 0) velocity_ = {};
}

}  // namespace eng::ui
