/*
 * Listens to the session and to the cross promotion and deactivates its object on a failure or a
 * type mismatch. The two subscriptions are independent: if one source is missing, that is logged
 * and the other is still used.
 */
#include "View/Hider.h"

#include "Promotion/CrossPromotion.h"
#include "Session/SessionLifeCycle.h"
#include "Utilities/Logger.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Quorvex::View {

void Hider::hide() {
  gameObject().setActive(false);
}

void Hider::onCreate() {
  eng::GameObject* o = world().find("SessionLifeCycle");
  if (auto* session = o ? o->getComponent<SessionLifeCycle>() : nullptr) {
    session->onStateChange.add(*this, [this](SessionLifeCycle::Status s) {
      using S = SessionLifeCycle::Status;
      // type is compared only on ACCESS_SUCCESS; the two failures hide the popup whatever its
      // type.
      if (s == S::UUID_FAIL || s == S::ACCESS_FAIL ||
          (s == S::ACCESS_SUCCESS && PromotionData::crossPromotionData.type != type))
        hide();
    });
  } else {
    Logger::error("SessionLifeCycle Null Reference");
  }
  if (CrossPromotion* cp = CrossPromotion::instance)
    cp->onStateChange.add(*this, [this](CrossPromotion::Status s) {
      if (s == CrossPromotion::Status::LOAD_FAIL) hide();
    });
  else
    Logger::error("CrossPromotion Null Reference");
}

}  // namespace Quorvex::View
