/*
 * Turns pointer events on the guard button into the hero's guard flag, its animation and calls to
 * the lock model. A press asks GuardDown before it touches the hero, while a release disarms the
 * hero first and then lets GuardUp decide about the cool-down. The manager and the hero are looked
 * up anew in the handlers, and either may be absent.
 */
#include "ui/hud/Button_Deffense.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "hero/PlayerController.h"
#include "ui/UIManager.h"

namespace ui {
namespace {

hero::PlayerController* heroOf(const eng::World& world) {
  return world.findComponent<hero::PlayerController>();
}

void guardAnimation(hero::PlayerController& hero, bool on) {
  if (eng::Animator* a = hero.animator.get()) a->setBool("Guard", on);
}

}  // namespace

bool Button_Deffense::isClickInCooltime() const {
  const UIManager* u = UIManager::instance();
  return u && u->buttonLocks().isClickInCooltime;
}

void Button_Deffense::onPointerEnter(const eng::ui::PointerEventData& e) {
  (void)e;
  const UIManager* u = UIManager::instance();
  const eng::Input* input = world().service<eng::Input>();
  // A held finger sliding onto the button arms the guard, without the guard's animation.
  if (!u || !input || !input->pointerHeld()) return;
  // Reads the view instead of calling GuardDown, which would change isClickInCooltime.
  if (!u->buttonLocks().view(ActionButton::Deffense).interactable) return;
  if (hero::PlayerController* hero = heroOf(world())) hero->isGaurd = true;
}

void Button_Deffense::onPointerExit(const eng::ui::PointerEventData& e) {
  (void)e;
  // Clears only the flag; the animation and the cool-down are left to onPointerUp.
  if (hero::PlayerController* hero = heroOf(world())) hero->isGaurd = false;
}

void Button_Deffense::onPointerDown(const eng::ui::PointerEventData& e) {
  (void)e;
  UIManager* u = UIManager::instance();
  if (!u || !u->buttonLocks().GuardDown()) return;
  if (hero::PlayerController* hero = heroOf(world())) {
    hero->isGaurd = true;
    guardAnimation(*hero, true);
    hero->Click_Deffense();
  }
  // Set by a press that guards, even when no hero was found.
  u->isNextTutorial = true;
}

void Button_Deffense::onPointerUp(const eng::ui::PointerEventData& e) {
  (void)e;
  if (hero::PlayerController* hero = heroOf(world())) {
    hero->isGaurd = false;
    guardAnimation(*hero, false);
  }
  // The model starts the guard cool-down when the release calls for it.
  if (UIManager* u = UIManager::instance()) u->buttonLocks().GuardUp();
}

}  // namespace ui
