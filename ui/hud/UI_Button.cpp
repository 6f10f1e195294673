/*
 * Turns pointer events and frame time into press and release events. A press sets isPressed and
 * zeroes clickedTime; onUpdate adds the frame time to it and raises OnPressDown again once it
 * passes the delay. Until GameStart has run, the two delays that onUpdate picks from by isAuto are
 * equal.
 */
#include "ui/hud/UI_Button.h"

#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "hero/HeroPet.h"
#include "hero/PlayerController.h"

namespace ui {

void UI_Button::onStart() {
  if (core::GameManager* gm = core::GameManager::instance()) {
    gm->event_GameStart.add(*this, [this] { GameStart(); });
    gm->event_PvPGameStart.add(*this, [this] { GameStart(); });
  }
}

void UI_Button::GameStart() {
  // A delay of 0.2 gives 0.36 for maxDelay and 0.11 for minDelay.
  maxDelay = 1.8f * autoClickDelay;
  minDelay = 0.55f * autoClickDelay;
}

bool UI_Button::interactable() const {
  const auto* b = gameObject().getComponent<eng::ui::Button>();
  return b && b->isInteractable();
}

void UI_Button::onUpdate() {
  const core::GameManager* gm = core::GameManager::instance();
  autoClickDelay = gm && gm->isAuto ? minDelay : maxDelay;
  // Losing interactable does not end the hold: clickedTime runs on, so a repeat can come as soon
  // as the button is interactable again.
  if (isAutoEnable && interactable() && isPressed && clickedTime > autoClickDelay) {
    OnPressDown.raise();
    clickedTime = 0;
  }
  clickedTime += time().deltaTime;
}

void UI_Button::onPointerDown(const eng::ui::PointerEventData& e) {
  (void)e;
  if (!interactable()) return;
  isPressed = true;
  // The press itself is the first repeat: the next one comes a whole delay later.
  clickedTime = 0;
  OnPressDown.raise();
  petAction(true);
}

void UI_Button::onPointerUp(const eng::ui::PointerEventData& e) {
  (void)e;
  // Not tied to interactable, so a button disabled while held still ends its press.
  isPressed = false;
  OnPressUp.raise();
  petAction(false);
}

void UI_Button::petAction(bool on) {
  if (!isAutoEnable) return;
  hero::PlayerController* hero = world().findComponent<hero::PlayerController>();
  if (!hero || hero->arrPet.empty()) return;
  hero::HeroPet* pet = hero->arrPet[0].get();
  eng::Animator* animator =
      pet ? pet->gameObject().getComponentInChildren<eng::Animator>() : nullptr;
  if (animator) animator->setBool("Action", on);
}

}  // namespace ui
