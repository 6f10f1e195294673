#pragma once
// A press-and-hold button: a press raises OnPressDown once, and with isAutoEnable again once
// per delay while held (the delay shorter in auto mode); a release raises OnPressUp once.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace eng::ui {
class Button;
}

namespace ui {

class UI_Button : public eng::Component,
                  public eng::ui::PointerDownHandler,
                  public eng::ui::PointerUpHandler {
 public:
  bool isAutoEnable = false;
  bool isPressed = false;
  float autoClickDelay = 0.01f;
  eng::Event<> OnPressDown, OnPressUp;
  float clickedTime = 0;
  float maxDelay = 0.01f, minDelay = 0.01f;

  // The repeat delays from the delay in use now.
  void GameStart();

  void onPointerDown(const eng::ui::PointerEventData& e) override;
  void onPointerUp(const eng::ui::PointerEventData& e) override;

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  bool interactable() const;
  void petAction(bool on);
};

}  // namespace ui
