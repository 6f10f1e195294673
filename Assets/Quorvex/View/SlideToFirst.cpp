/*
 * Subscribes to the promotion's states at creation and sets the normalized scroll position to x 0,
 * y 1 on each SHOW. The CrossPromotion instance must exist by then: without it an error is logged
 * and nothing is subscribed.
 */
#include "View/SlideToFirst.h"

#include "Promotion/CrossPromotion.h"
#include "Utilities/Logger.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"

namespace Quorvex::View {

void SlideToFirst::onCreate() {
  CrossPromotion* cp = CrossPromotion::instance;
  if (!cp) {
    Logger::error("CrossPromotion Null Reference");
    return;
  }
  cp->onStateChange.add(*this, [this](CrossPromotion::Status s) {
    if (s != CrossPromotion::Status::SHOW) return;
    if (auto* scroll = gameObject().getComponent<eng::ui::ScrollRect>())
      scroll->setNormalizedPosition({0, 1});
  });
}

}  // namespace Quorvex::View
