/*
 * Waits for the view's first LOAD_SUCCESS, then for a slide promotion sets the rectangle's width
 * from the number of picture addresses and its height to 300.
 */
#include "View/ContentWidth.h"

#include "Promotion/PromotionData.h"
#include "View/SlideLayout.h"
#include "View/ViewLifeCycle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Quorvex::View {

void ContentWidth::onCreate() {
  ViewLifeCycle* life = ViewLifeCycle::find(world());
  if (!life) return;
  token_ = life->onStateChange.add(*this, [this, life](ViewLifeCycle::Status s) {
    if (s != ViewLifeCycle::Status::LOAD_SUCCESS) return;
    const CrossPromotionData& cp = PromotionData::crossPromotionData;
    if (cp.type == PromotionType::SLIDE) {
      const int n = static_cast<int>(cp.resourceUrl.size());
      if (auto* rect = gameObject().getComponent<eng::ui::RectTransform>())
        rect->setSizeDelta({static_cast<float>(SlideLayout::contentWidth(n)), 300});
    }
    // Outside the type check, so the listener also leaves after a promotion of another type.
    life->onStateChange.remove(token_);
  });
}

}  // namespace Quorvex::View
