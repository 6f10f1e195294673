/*
 * Forwards pointer clicks to the listeners, subject to the interactable state.
 */
#include "engine/ui/Button.h"

namespace eng::ui {

void Button::onPointerClick(const PointerEventData&) {
  if (isInteractable()) onClick_.invoke();
}

}  // namespace eng::ui
