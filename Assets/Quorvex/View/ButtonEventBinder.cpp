/*
 * Attaches a click action to the button on its own object. onStart() asks the subclass's
 * onFindMethod() for the action; that looks up the handler by object name and wraps one of its
 * methods with bound(). A missing button or handler is logged and leaves the button without an
 * action.
 */
#include "View/ButtonEventBinder.h"

#include "Promotion/CrossPromotionUIEventHandler.h"
#include "Utilities/Logger.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace Quorvex {

CrossPromotionUIEventHandler* ButtonEventBinder::findHandler(const eng::World& world) {
  eng::GameObject* o = world.find("CrossPromotion");
  auto* h = o ? o->getComponent<CrossPromotionUIEventHandler>() : nullptr;
  if (!h) Logger::error("CrossPromotionUIEventHandler Null Reference");
  return h;
}

void ButtonEventBinder::onStart() {
  auto* button = gameObject().getComponent<eng::ui::Button>();
  if (!button) {
    Logger::error("Button Null Reference");
    return;
  }
  if (auto action = onFindMethod()) button->onClick().addListener(*this, std::move(action));
}

namespace {
template <typename Fn>
std::function<void()> bound(CrossPromotionUIEventHandler* h, Fn fn) {
  // An empty function makes onStart() add no listener.
  if (!h) return {};
  // Holds a handle, not a raw pointer, so a click after the handler is destroyed does nothing.
  return [handle = eng::Handle<CrossPromotionUIEventHandler>(h), fn] {
    if (CrossPromotionUIEventHandler* x = handle.get()) (x->*fn)();
  };
}
}  // namespace

std::function<void()> CheckButtonEventBinder::onFindMethod() {
  if (type == PromotionType::IMAGE)
    return bound(findHandler(world()), &CrossPromotionUIEventHandler::onImageTypeClick);
  if (type == PromotionType::SLIDE)
    return bound(findHandler(world()), &CrossPromotionUIEventHandler::onSlideTypeClick);
  // Other types bind nothing and skip the handler lookup.
  return {};
}

std::function<void()> XButtonEventBinder::onFindMethod() {
  return bound(findHandler(world()), &CrossPromotionUIEventHandler::onHide);
}

}  // namespace Quorvex
