/*
 * Shows a message, fades it in and hides it again after a delay. OnToast restarts the object so
 * that onEnable resets the fade, onUpdate raises the alpha frame by frame, and a sequence switches
 * the object off.
 */
#include "Permission/PermissionToast.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

namespace Quorvex {

void PermissionToast::OnToast(const std::string& message, const std::string& font) {
  if (text) {
    text->setText(message);
    if (!font.empty()) text->setFont(font);
  }
  // Off and then on makes onEnable run even when a toast is still showing.
  gameObject().setActive(false);
  gameObject().setActive(true);
  // Without this the earlier timer would cut the new message short: with toasts at 0 and 2
  // seconds, the second would vanish at 2.175.
  stopSequence(hide_);
  hide_ = startSequence(HideLater());
}

eng::Sequence PermissionToast::HideLater() {
  co_await eng::wait::seconds(kHideAfter);
  gameObject().setActive(false);
}

void PermissionToast::onEnable() {
  shownFor_ = 0;
  setAlpha(0);
}

void PermissionToast::onUpdate() {
  shownFor_ += time().deltaTime;
  setAlpha(std::min(1.0f, shownFor_ / kFadeIn));
}

void PermissionToast::setAlpha(float a) const {
  for (eng::ui::Graphic* g : gameObject().getComponentsInChildren<eng::ui::Graphic>(true)) {
    eng::Color c = g->tint();
    c.a = a;
    g->setTint(c);
  }
}

}  // namespace Quorvex
