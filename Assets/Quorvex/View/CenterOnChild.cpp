/*
 * Picks the slide nearest the centre each time the strip reports a move. After a slide promotion
 * loads, collect() stores handles to the content and its children; onScroll() then measures each
 * slide and raises OnChangeCenterContent when the nearest one changes.
 */
#include "View/CenterOnChild.h"

#include <cmath>

#include "Promotion/PromotionData.h"
#include "Utilities/Logger.h"
#include "View/View.h"
#include "View/ViewLifeCycle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace Quorvex::View {

void CenterOnChild::onCreate() {
  ViewLifeCycle* life = ViewLifeCycle::find(world());
  if (!life) return;
  life->onStateChange.add(*this, [this](ViewLifeCycle::Status s) {
    if (s == ViewLifeCycle::Status::LOAD_SUCCESS &&
        PromotionData::crossPromotionData.type == PromotionType::SLIDE)
      collect();
  });
}

void CenterOnChild::collect() {
  entries_.clear();
  eng::GameObject* content = findSlideContent(world());
  if (!content) {
    Logger::error("Content Null Reference");
    return;
  }
  content_ = content;
  for (std::size_t i = 0; i < content->childCount(); ++i)
    entries_.push_back(content->child(i));
}

// UI objects are placed by their rectangles, others by their transforms.
static float localX(const eng::GameObject& o) {
  if (const auto* rect = o.getComponent<eng::ui::RectTransform>())
    return rect->anchoredPosition().x;
  return o.transform().localPosition().x;
}

void CenterOnChild::onScroll(float dragDelta, bool dragging) {
  eng::GameObject* content = content_.get();
  if (!content || entries_.empty()) return;
  // Without dragging the last direction stays, so the lean carries on after release.
  if (dragging)
    dragDirection_ = std::fabs(dragDelta) < 0.00001f ? 0.0f : (dragDelta > 0 ? 1.0f : -1.0f);
  const float base = localX(*content) + dragDirection_ * CENTER_FIX;
  int best = -1;
  float bestDistance = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const eng::GameObject* e = entries_[i].get();
    // A destroyed slide is skipped without renumbering the rest.
    if (!e) continue;
    // With content x = -1080 and slides at 0, 1080 and 2160, no lean gives 1080, 0, 1080: slide 2.
    // Leaning by +540 gives 540, 540, 1620, and the tie keeps slide 1.
    const float d = std::fabs(localX(*e) + base);
    if (best == -1 || d < bestDistance) {
      best = static_cast<int>(i) + 1;
      bestDistance = d;
    }
  }
  if (best == -1 || best == lastIndex_) return;
  const int last = lastIndex_;
  // Updated before the event, so listeners that read lastIndex() get the new slide.
  lastIndex_ = best;
  OnChangeCenterContent.raise(best, last);
}

}  // namespace Quorvex::View
