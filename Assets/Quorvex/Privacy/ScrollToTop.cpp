/*
 * Resets the bar's own fields first, then the parent's scroll view, so a missing parent skips only
 * the second part.
 */
#include "Privacy/ScrollToTop.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"

namespace Quorvex::Privacy {

void ScrollToTop::repositionScrollbar() {
  value = 1;
  size = kHandleSize;
  eng::GameObject* parent = gameObject().parent();
  if (!parent) return;
  if (auto* scroll = parent->getComponent<eng::ui::ScrollRect>()) {
    // The position is read back first so that only y changes.
    eng::Vec2 p = scroll->normalizedPosition();
    p.y = 1;
    scroll->setNormalizedPosition(p);
  }
}

}  // namespace Quorvex::Privacy
