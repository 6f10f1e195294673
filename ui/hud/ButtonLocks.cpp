/*
 * Keeps the three button views in step with one pending lock and two cool-downs. Calls change the
 * views at once, while Update lets time act on them. Update moves the cool-downs before the lock,
 * so a cool-down that ends in the same frame as the lock still sees it pending and leaves its
 * button to endLock. Guard presses and releases go through GuardDown and GuardUp, which share
 * isClickInCooltime.
 */
#include "ui/hud/ButtonLocks.h"

#include <initializer_list>

namespace ui {
namespace {

float tintFor(bool usable) {
  return usable ? ButtonLocks::kWhite : ButtonLocks::kGrey;
}

}  // namespace

bool ButtonLocks::cooldownRunning(ActionButton b) const {
  if (b == ActionButton::Dash) return dash_.running;
  if (b == ActionButton::Deffense) return guard_.running;
  return false;
}

void ButtonLocks::SetSkillButtonsEnable(bool enable, float time, bool resetCooltime,
                                        bool isWallHit) {
  // The new call replaces a pending lock.
  lockPending_ = false;
  ActionButtonView& dash = at(ActionButton::Dash);
  ActionButtonView& guard = at(ActionButton::Deffense);
  ActionButtonView& attack = at(ActionButton::Attack);
  dash.interactable = enable && !dash_.running;
  guard.interactable = enable && !guard_.running;
  attack.interactable = enable;
  if (resetCooltime) {
    dash_.running = false;
    guard_.running = false;
    dash.overlayShown = false;
    guard.overlayShown = false;
  }
  dash.tint = tintFor(enable && !dash_.running);
  guard.tint = tintFor(enable && !guard_.running);
  attack.tint = tintFor(enable);
  skillButtonsOn_ = enable;
  if (time > 0) {
    lockPending_ = true;
    lockLeft_ = time;
    lockEnable_ = enable;
    lockWallHit_ = isWallHit;
  }
}

void ButtonLocks::SetOnlyDeffenseButton() {
  lockPending_ = false;
  for (ActionButton b : {ActionButton::Dash, ActionButton::Deffense}) {
    at(b).interactable = true;
    at(b).tint = kWhite;
  }
  at(ActionButton::Attack).interactable = false;
  at(ActionButton::Attack).tint = kGrey;
  skillButtonsOn_ = false;
}

void ButtonLocks::endLock() {
  lockPending_ = false;
  if (lockWallHit_) {
    SetOnlyDeffenseButton();
    return;
  }
  // The lock ends in the opposite of the state it was set with: one set with enable false leaves
  // attack at tint 1 and interactable.
  const bool usable = !lockEnable_;
  for (ActionButton b : {ActionButton::Dash, ActionButton::Deffense}) {
    // advance restores this button later, since it no longer finds a lock pending.
    if (cooldownRunning(b)) continue;
    at(b).interactable = usable;
    at(b).tint = tintFor(usable);
    at(b).overlayShown = lockEnable_;
  }
  at(ActionButton::Attack).interactable = usable;
  at(ActionButton::Attack).tint = tintFor(usable);
  skillButtonsOn_ = true;
}

void ButtonLocks::SetCooltimeDashButton() {
  startCooldown(ActionButton::Dash);
}

void ButtonLocks::SetCooltimeDeffenseButton() {
  if (guard_.running) {
    at(ActionButton::Dash).overlayShown = false;
    at(ActionButton::Deffense).overlayShown = false;
  }
  startCooldown(ActionButton::Deffense);
}

// Starts from zero even if the cool-down is already running, and greys the button at once without
// waiting for the next Update.
void ButtonLocks::startCooldown(ActionButton b) {
  Cooldown& c = cooldown(b);
  c.running = true;
  c.t = 0;
  ActionButtonView& v = at(b);
  v.interactable = false;
  v.tint = kGrey;
  v.overlayShown = true;
  v.fill = 0;
}

void ButtonLocks::advance(ActionButton b, float length, float floorDelta) {
  Cooldown& c = cooldown(b);
  if (!c.running) return;
  ActionButtonView& v = at(b);
  c.t += floorDelta;
  if (c.t < length) {
    // With a length of 1.5 and 0.6 floor seconds counted, the fill is 0.4.
    v.fill = length > 0 ? c.t / length : 1;
    return;
  }
  c.running = false;
  v.fill = 1;
  // The pending lock still owns the button. endLock will find no cool-down running and set the
  // button then.
  if (lockPending_) return;
  v.tint = kWhite;
  v.interactable = true;
  v.overlayShown = false;
  // Until a usable press clears this mark, GuardUp refuses to start another cool-down.
  if (b == ActionButton::Deffense) isClickInCooltime = true;
}

void ButtonLocks::Update(float realDelta, float floorDelta) {
  advance(ActionButton::Dash, dashCooltime, floorDelta);
  advance(ActionButton::Deffense, deffenseCooltime, floorDelta);
  if (lockPending_) {
    lockLeft_ -= realDelta;
    if (lockLeft_ <= 0) endLock();
  }
}

bool ButtonLocks::GuardDown() {
  if (!at(ActionButton::Deffense).interactable) {
    isClickInCooltime = true;
    return false;
  }
  isClickInCooltime = false;
  return true;
}

bool ButtonLocks::GuardUp() {
  if (isClickInCooltime) return false;
  if (guard_.running || !at(ActionButton::Deffense).interactable) return false;
  SetCooltimeDeffenseButton();
  return true;
}

}  // namespace ui
