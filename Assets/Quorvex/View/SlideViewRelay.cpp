/*
 * Polls the scroll view each frame and turns differences from the frame before into calls on the
 * snapper and the centre finder. Drag changes are passed on before the move.
 */
#include "View/SlideViewRelay.h"

#include "View/CenterOnChild.h"
#include "View/ScrollSnapper.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Quorvex::View {

void SlideViewRelay::onUpdate() {
  auto* scroll = gameObject().getComponent<eng::ui::ScrollRect>();
  eng::ui::RectTransform* content = scroll ? scroll->content() : nullptr;
  if (!content) return;
  auto* snapper = content->gameObject().getComponent<ScrollSnapper>();
  CenterOnChild* centre = gameObject().getComponentInParent<CenterOnChild>();
  const bool dragging = scroll->dragging();
  if (dragging != dragging_ && snapper) {
    if (dragging)
      snapper->onBeginDrag();
    else
      snapper->onEndDrag();
  }
  dragging_ = dragging;
  const float x = content->anchoredPosition().x;
  // The first frame is reported even without a move, measured from 0; later ones only when x has
  // changed.
  if (centre && (!seen_ || x != lastX_)) centre->onScroll(x - lastX_, dragging);
  seen_ = true;
  lastX_ = x;
}

}  // namespace Quorvex::View
