#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

void UiDrawContext::corners(const Rect& r, Vec2 (&px)[4]) const {
  px[0] = toDevice({r.x, r.y});
  px[1] = toDevice({r.x + r.width, r.y});
  px[2] = toDevice({r.x + r.width, r.y + r.height});
  px[3] = toDevice({r.x, r.y + r.height});
}

RectTransform* Graphic::rectTransform() const {
  return gameObject().getComponent<RectTransform>();
}

bool Graphic::hitTest(Vec2 screenPoint) const {
  const RectTransform* rt = rectTransform();
  return rt && rt->screenRect().contains(screenPoint);
}

}  // namespace eng::ui
