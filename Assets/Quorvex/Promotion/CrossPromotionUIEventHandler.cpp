/*
 * Turns button presses into calls: closing goes to the controller's hide(), and a click opens the
 * store address of the current promotion data, then reports it. The two click handlers differ only
 * in the type they report.
 */
#include "Promotion/CrossPromotionUIEventHandler.h"

#include "Promotion/CrossPromotion.h"
#include "Tracking/InHouseTracker.h"
#include "Utilities/Logger.h"
#include "Utilities/Util.h"
#include "engine/core/GameObject.h"

namespace Quorvex {

void CrossPromotionUIEventHandler::onCreate() {
  if (!clickTracker) clickTracker = &gameObject().addComponent<ClickTracker>();
}

void CrossPromotionUIEventHandler::onHide() {
  CrossPromotion* cp = crossPromotion ? crossPromotion.get() : CrossPromotion::instance;
  if (!cp) {
    Logger::error("CrossPromotion Null Reference");
    return;
  }
  cp->hide();
}

void CrossPromotionUIEventHandler::openStore(PromotionType type) {
  const CrossPromotionData& d = PromotionData::crossPromotionData;
  Util::goMarket(d.storeUrl);
  if (ClickTracker* t = clickTracker.get()) t->trigger(type, d.gameId);
}

}  // namespace Quorvex
