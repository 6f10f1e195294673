/*
 * Turns raw pointer events into a tap: enter and exit track the hover, a press arms, and the
 * release decides and disarms.
 */
#include "ui/shop/UI_Shop_Button.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace ui {

void UI_Shop_Button::onPointerEnter(const eng::ui::PointerEventData&) {
  isPointerEntered = true;
}

void UI_Shop_Button::onPointerExit(const eng::ui::PointerEventData&) {
  isPointerEntered = false;
}

void UI_Shop_Button::onPointerDown(const eng::ui::PointerEventData& e) {
  if (!isPointerEntered || !buttonInteractable()) return;
  isClicked = true;
  touchPos = e.position;
}

void UI_Shop_Button::onPointerUp(const eng::ui::PointerEventData& e) {
  // The verdict is taken before the flag is cleared, and the event goes out last, so listeners
  // already find the button disarmed.
  const bool fire =
      isPointerEntered && isClicked && buttonInteractable() && IsTap(touchPos, e.position);
  isClicked = false;
  if (fire) OnPressUp.raise();
}

bool UI_Shop_Button::IsTap(eng::Vec2 pressPos, eng::Vec2 releasePos) {
  // Strict on both axes: a move of 9 pixels passes, one of 10 does not.
  return std::abs(releasePos.x - pressPos.x) < kTapPixels &&
         std::abs(releasePos.y - pressPos.y) < kTapPixels;
}

bool UI_Shop_Button::buttonInteractable() const {
  const auto* b = gameObject().getComponent<eng::ui::Button>();
  return b && b->isInteractable();
}

}  // namespace ui
