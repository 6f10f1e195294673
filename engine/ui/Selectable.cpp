/*
 * Turns the interactable, pressed and hovered flags into one visual state and shows it on a target
 * image. The pointer handlers change a flag and then call applyState, which works the state out
 * afresh through state(), so no result is stored that could go stale.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace eng::ui {

void Selectable::setTargetGraphic(Image* image) {
  target_ = image;
}

Image* Selectable::targetGraphic() const {
  return dynamic_cast<Image*>(target_.get());
}

void Selectable::setInteractable(bool i) {
  interactable_ = i;
  applyState();
}

Selectable::State Selectable::state() const {
  if (!isInteractable()) return State::Disabled;
  // A press shows only while the pointer is over the widget: sliding off with the button held
  // gives Normal, sliding back gives Pressed again.
  if (pressed_ && hovered_) return State::Pressed;
  if (hovered_) return State::Highlighted;
  return State::Normal;
}

void Selectable::onCreate() {
  if (target_.empty())
    if (Image* own = gameObject().getComponent<Image>()) target_ = own;
  applyState();
}

void Selectable::onDisable() {
  // Without this, a widget disabled in mid-press would still look pressed once enabled again.
  pressed_ = hovered_ = false;
  applyState();
}

void Selectable::applyState() const {
  Image* img = targetGraphic();
  if (!img) return;
  const State s = state();
  switch (transition_) {
    case Transition::None:
      break;
    case Transition::ColorTint: {
      const Color c = s == State::Disabled      ? colors_.disabled
                      : s == State::Pressed     ? colors_.pressed
                      : s == State::Highlighted ? colors_.highlighted
                                                : colors_.normal;
      img->setTint(c);
      break;
    }
    case Transition::SpriteSwap: {
      // The normal state passes an empty sprite as the override. That last branch makes the whole
      // expression a temporary, which the reference keeps alive until the block ends.
      const Sprite& sp = s == State::Disabled      ? sprites_.disabled
                         : s == State::Pressed     ? sprites_.pressed
                         : s == State::Highlighted ? sprites_.highlighted
                                                   : Sprite{};
      img->setOverrideSprite(sp);
      break;
    }
  }
}

void Selectable::onPointerDown(const PointerEventData&) {
  pressed_ = true;
  applyState();
}

void Selectable::onPointerUp(const PointerEventData&) {
  pressed_ = false;
  applyState();
}

void Selectable::onPointerEnter(const PointerEventData&) {
  hovered_ = true;
  applyState();
}

void Selectable::onPointerExit(const PointerEventData&) {
  hovered_ = false;
  applyState();
}

}  // namespace eng::ui
