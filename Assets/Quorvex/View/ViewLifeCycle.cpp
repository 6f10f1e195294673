/*
 * Translates the states of one CrossPromotion into view states and raises them for the popup's
 * views. The source is chosen once in onCreate; states without a counterpart here are ignored.
 */
#include "View/ViewLifeCycle.h"

#include "Promotion/CrossPromotion.h"
#include "Utilities/Logger.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Quorvex::View {

// Searches by object name on each call, and callers have to cope with null.
ViewLifeCycle* ViewLifeCycle::find(const eng::World& world) {
  eng::GameObject* o = world.find("ViewLifeCycle");
  auto* v = o ? o->getComponent<ViewLifeCycle>() : nullptr;
  if (!v) Logger::error("ViewLifeCycle Null Reference");
  return v;
}

void ViewLifeCycle::onCreate() {
  CrossPromotion* cp = crossPromotion ? crossPromotion.get() : CrossPromotion::instance;
  if (!cp) {
    Logger::error("CrossPromotion Null Reference");
    return;
  }
  // Stored so that the public handle names the controller actually followed.
  crossPromotion = cp;
  cp->onStateChange.add(*this, [this](CrossPromotion::Status s) {
    switch (s) {
      case CrossPromotion::Status::LOAD_SUCCESS:
        setState(Status::LOAD_SUCCESS);
        break;
      case CrossPromotion::Status::LOAD_FAIL:
        setState(Status::LOAD_FAIL);
        break;
      case CrossPromotion::Status::SHOW:
        setState(Status::SHOW);
        break;
      case CrossPromotion::Status::HIDE:
        setState(Status::HIDE);
        break;
      default:
        break;
    }
  });
}

void ViewLifeCycle::setState(Status s) {
  // Set before the event is raised, so a listener that reads state() already sees the new value.
  state_ = s;
  onStateChange.raise(s);
}

}  // namespace Quorvex::View
