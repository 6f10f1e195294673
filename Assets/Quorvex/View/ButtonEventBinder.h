#pragma once
// Binds a promotion popup button to the handler on the object "CrossPromotion" when it starts.

#include <functional>

#include "Promotion/PromotionType.h"
#include "engine/core/Component.h"

namespace eng {
class World;
}

namespace Quorvex {

class CrossPromotionUIEventHandler;

class ButtonEventBinder : public eng::Component {
 protected:
  // The action for the button; empty binds nothing.
  virtual std::function<void()> onFindMethod() = 0;
  void onStart() override;
  static CrossPromotionUIEventHandler* findHandler(const eng::World& world);
};

// The store button of a promotion type (IMAGE or SLIDE).
class CheckButtonEventBinder : public ButtonEventBinder {
 public:
  PromotionType type = PromotionType::IMAGE;

 protected:
  std::function<void()> onFindMethod() override;
};

// The close button.
class XButtonEventBinder : public ButtonEventBinder {
 protected:
  std::function<void()> onFindMethod() override;
};

}  // namespace Quorvex
