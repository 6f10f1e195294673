/*
 * Drives a boss package offer and its popup: each enable restarts endless loops that fire the
 * "Bright" trigger. The offer also counts down to its end, and a click on it opens the popup
 * unless UI is in the way.
 */
#include "ui/bosspackage/BossPackage.h"

#include "core/ManagerPrefs.h"
#include "core/PrefKeys.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UiSystem.h"
#include "ui/UIManager.h"
#include "ui/bosspackage/BossPackageOffer.h"

namespace ui {

void BossPackage::onEnable() {
  stopSequence(glint_);
  stopSequence(countDown_);
  glint_ = startSequence(Glint());
  countDown_ = startSequence(CountDown());
}

eng::Sequence BossPackage::Glint() {
  for (;;) {
    co_await eng::wait::seconds(random().range(3, 6));
    if (eng::Animator* a = animator.get()) a->setTrigger("Bright");
  }
}

eng::Sequence BossPackage::CountDown() {
  core::ManagerPrefs access("BossPackage");
  const eng::DateTime opened =
      access.prefs(world()).get(core::keys::BossPackageTime(bossPackageNum));
  for (;;) {
    const eng::TimeSpan span = OfferSpan(world().now(), opened);
    // The span is negative while the offer runs and reaches zero at its end. The object is
    // switched off before onEnded runs, so the callback finds the offer already hidden.
    if (span >= eng::TimeSpan::zero()) {
      gameObject().setActive(false);
      if (onEnded) onEnded();
      co_return;
    }
    if (eng::TextMesh* text = text_Time.get()) text->setText(OfferCountdownText(span));
    co_await eng::wait::realSeconds(1);
  }
}

void BossPackage::onMessage(std::string_view message) {
  if (message != "OnMouseUpAsButton") return;
  const auto* input = world().service<eng::ui::UiSystem>();
  if (input && input->isPointerOverUI()) return;
  UIManager* manager = UIManager::instance();
  if (!manager) return;
  // An open option menu blocks the click even where no UI lies under the pointer.
  const eng::GameObject* option = manager->uiObject("panel_OptionMenu");
  if (option && option->activeInHierarchy()) return;
  manager->ShowBossPackagePopup(bossPackageNum);
}

void BossPackagePopupAnimation::onEnable() {
  stopSequence(glint_);
  glint_ = startSequence(Glint());
}

eng::Sequence BossPackagePopupAnimation::Glint() {
  for (;;) {
    // Triggers at once when the popup is enabled, then waits; the offer's own loop waits first.
    if (eng::Animator* a = animator.get()) a->setTrigger("Bright");
    co_await eng::wait::realSeconds(random().range(2, 4));
  }
}

}  // namespace ui
