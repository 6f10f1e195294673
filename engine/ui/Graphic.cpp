/*
 * Converts UI rectangles to device corners and tests pointer hits.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"

namespace eng::ui {

void UiDrawContext::corners(const Rect& r, Vec2 (&px)[4], const ScreenTurn& turn) const {
  // Starts at the bottom-left and goes counter-clockwise on screen; the turn comes before the
  // vertical flip.
  px[0] = toDevice(turn.apply({r.x, r.y}));
  px[1] = toDevice(turn.apply({r.x + r.width, r.y}));
  px[2] = toDevice(turn.apply({r.x + r.width, r.y + r.height}));
  px[3] = toDevice(turn.apply({r.x, r.y + r.height}));
}

RectTransform* Graphic::rectTransform() const {
  return gameObject().getComponent<RectTransform>();
}

bool Graphic::hitTest(Vec2 screenPoint) const {
  const RectTransform* rt = rectTransform();
  // Turning the point back allows a plain upright rectangle test.
  return rt && rt->screenRect().contains(rt->screenTurn().undo(screenPoint));
}

}  // namespace eng::ui
