/*
 * Keeps an on/off value and mirrors it in whether a graphic is enabled, both at creation and on
 * later changes.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace eng::ui {

void Toggle::onCreate() {
  Selectable::onCreate();
  showGraphic();
}

void Toggle::setGraphic(Graphic* g) {
  graphic_ = g;
  showGraphic();
}

Graphic* Toggle::graphic() const {
  return dynamic_cast<Graphic*>(graphic_.get());
}

void Toggle::showGraphic() const {
  if (Graphic* g = graphic()) g->setEnabled(isOn_);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  isOn_ = on;
  showGraphic();
}

void Toggle::setIsOn(bool on) {
  // Setting the current value again raises nothing, so a listener that writes the value back does
  // not loop.
  if (on == isOn_) return;
  setIsOnWithoutNotify(on);
  changed_.raise(on);
}

void Toggle::onPointerClick(const PointerEventData&) {
  if (isInteractable()) setIsOn(!isOn_);
}

}  // namespace eng::ui
