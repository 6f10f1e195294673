#pragma once
// The hold-to-guard button. Its pointer events arm and disarm the hero's guard; whether a
// press guards and whether a release starts the guard cool-down is UIManager's lock model
// (ButtonLocks::GuardDown, GuardUp), which also keeps isClickInCooltime.

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace ui {

class Button_Deffense : public eng::Component,
                        public eng::ui::PointerEnterHandler,
                        public eng::ui::PointerExitHandler,
                        public eng::ui::PointerDownHandler,
                        public eng::ui::PointerUpHandler {
 public:
  bool isClickInCooltime() const;

  void onPointerEnter(const eng::ui::PointerEventData& e) override;
  void onPointerExit(const eng::ui::PointerEventData& e) override;
  void onPointerDown(const eng::ui::PointerEventData& e) override;
  void onPointerUp(const eng::ui::PointerEventData& e) override;
};

}  // namespace ui
