/*
 * Keeps one resting position per slide and moves the strip's rectangle towards the chosen one.
 * prepare fills the points when the views show, onChangeCenterContent picks the target, and
 * onUpdate moves while snapping_ is set. target_ is range-checked before it changes, as onUpdate
 * indexes points_ with it unchecked.
 */
#include "View/ScrollSnapper.h"

#include <algorithm>
#include <cmath>

#include "Promotion/PromotionData.h"
#include "View/SlideLayout.h"
#include "View/ViewLifeCycle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace Quorvex::View {

void ScrollSnapper::onCreate() {
  ViewLifeCycle* life = ViewLifeCycle::find(world());
  if (!life) return;
  life->onStateChange.add(*this, [this](ViewLifeCycle::Status s) {
    if (s == ViewLifeCycle::Status::SHOW) prepare();
  });
}

void ScrollSnapper::prepare() {
  points_ = SlideLayout::snapPoints(
      static_cast<int>(PromotionData::crossPromotionData.resourceUrl.size()));
  target_ = 0;
  snapping_ = !points_.empty();
}

void ScrollSnapper::onChangeCenterContent(int indexOfCenter, int lastIndex) {
  (void)lastIndex;
  const int n = static_cast<int>(points_.size());
  // Indexes run against the points: with 3 slides, index 1 gives 2 and index 3 gives 0, while
  // index 0 gives 3 and is ignored.
  const int t = n - indexOfCenter;
  if (t >= 0 && t < n) target_ = t;  // an index outside the slides keeps the target
}

void ScrollSnapper::onUpdate() {
  if (!snapping_ || points_.empty()) return;
  auto* rect = gameObject().getComponent<eng::ui::RectTransform>();
  if (!rect) return;
  eng::Vec2 p = rect->anchoredPosition();
  const float goal = static_cast<float>(points_[static_cast<std::size_t>(target_)]);
  if (std::fabs(goal - p.x) < LAST_SNAP) {
    rect->setAnchoredPosition({goal, 0});
    snapping_ = false;
    return;
  }
  // At 60 frames a second the share is 15 / 60 = 0.25; the clamp keeps a long frame from
  // overshooting the goal.
  const float share = std::clamp(time().unscaledDeltaTime * SNAP_SPEED, 0.0f, 1.0f);
  rect->setAnchoredPosition({p.x + (goal - p.x) * share, p.y + (0 - p.y) * share});
}

}  // namespace Quorvex::View
