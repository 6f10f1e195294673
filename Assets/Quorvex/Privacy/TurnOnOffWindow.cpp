/*
 * Runs the guide as a poll: showing it sets the texts, starts the spinner and repeats a check
 * every half second until the tracking flag fits index. hideWindow() is the shared exit, and its
 * argument tells a reached match from a player going back.
 */
#include "Privacy/TurnOnOffWindow.h"

#include <string>

#include "Privacy/PrivacyPopup.h"
#include "Promotion/CrossPromotion.h"
#include "Session/UUIDLoader.h"
#include "Tween/Tweens.h"
#include "Utilities/Logger.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Label.h"

namespace Quorvex::Privacy {

void TurnOnOffWindow::onCreate() {
  scaleTweener = gameObject().getComponent<Tween::ScaleTween>();
}

void TurnOnOffWindow::showTurnOnWindow() {
  showAndScale(true);
}
void TurnOnOffWindow::showTurnOffWindow() {
  showAndScale(false);
}

void TurnOnOffWindow::showAndScale(bool isOn) {
  showWindow(isOn);
  // showWindow() must run first, as it sets the index compared here and starts the check that a
  // match cancels. On an immediate match the opening tween is not played.
  if (hideOnMatch()) return;
  shown_ = true;
  if (Tween::ScaleTween* scale = scaleTweener.get()) scale->play();
}

void TurnOnOffWindow::showWindow(bool isOn) {
  index = isOn ? 0 : 1;
  const auto i = static_cast<std::size_t>(index);
  if (eng::ui::Label* titleLabel = title.get()) titleLabel->setText(std::string(titleTexts[i]));
  if (eng::ui::Label* descriptionLabel = description.get())
    descriptionLabel->setText(std::string(descriptionTexts[i]));
  if (eng::ui::Label* instructionLabel = instruction.get())
    instructionLabel->setText(std::string(instructionTexts[i]));
  if (Tween::RotateTween* spin = loading.get()) spin->enableRotation(true);
  poll_.reset();
  invokeRepeating("checkAdvertisingId", 0, 0.5f, [this] { checkAdvertisingId(); });
}

bool TurnOnOffWindow::hideOnMatch() {
  // Tracking on fits index 0 and tracking off fits index 1; tracking on with index 1 falls through
  // to false and the guide stays.
  if (UUIDLoader::isTrackingEnabled && index == 0) {
    Logger::info("is on, good to go");
  } else if (!UUIDLoader::isTrackingEnabled && index == 1) {
    Logger::info("is off, good to go");
  } else {
    return false;
  }
  hideWindow(true);
  return true;
}

void TurnOnOffWindow::checkAdvertisingId() {
  if (hideOnMatch()) return;
  // The flag is compared again after a step that returns true, so a change made by then is acted
  // on in this tick, not the next.
  if (poll_.step()) hideOnMatch();
}

void TurnOnOffWindow::hideWindow(bool hasFinished) {
  cancelInvoke("checkAdvertisingId");
  if (Tween::RotateTween* spin = loading.get()) spin->enableRotation(false);
  Tween::ScaleTween* scale = scaleTweener.get();
  // shown_ is set only after showAndScale() finds no match, so a first show that matches at once
  // has no opening to reverse.
  if (shown_ && scale) {
    scale->startDelay = 0;
    scale->playReverse();
  }
  shown_ = false;
  // Going back ends here: no agreement is stored and the popup is not told to hide.
  if (!hasFinished) return;
  if (eng::PrefStore* prefs = world().prefs()) prefs->setInt(CrossPromotion::PREF_AGREEMENT, 1);
  if (PrivacyPopup* popup = privatyPopup.get()) popup->invokeHide();
}

void TurnOnOffWindow::backToPreviousWindow() {
  hideWindow(false);
  // hideWindow() leaves index alone, so it still tells which guide was open.
  if (index != 0) {
    if (Tween::ScaleTween* wait = butWaitScaleTweener.get()) wait->play();
  } else if (PrivacyPopup* popup = privatyPopup.get()) {
    popup->showFrameWindow();
  }
}

}  // namespace Quorvex::Privacy
