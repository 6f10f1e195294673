/*
 * Shows and hides a notice popup and turns its spinner. The objects are reached through handles
 * that are tested before use, so an absent one is skipped. OnLoading starts the spinning sequence
 * and OffLoading stops it; OffNotice goes through OffLoading too.
 */
#include "core/NoticeManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace core {

NoticeManager& NoticeManager::Instance(eng::World& world) {
  if (NoticeManager* registered = inst_.get()) return *registered;
  if (auto* found = world.findComponent<NoticeManager>(true)) return *found;
  eng::GameObject* holder = world.find("NoticeManager");
  if (!holder) holder = &world.createObject("NoticeManager");
  return holder->addComponent<NoticeManager>();
}

void NoticeManager::onCreate() {
  // claim() would destroy the object of a second manager, so it is called only while no instance
  // is registered.
  if (!inst_.get()) (void)inst_.claim(*this);
}

void NoticeManager::onDestroy() {
  inst_.release(*this);
}

void NoticeManager::OnNotice(std::function<void()> ended) {
  endedAction = std::move(ended);
  if (world().device().language == "ko") languageKey = "kr";
}

void NoticeManager::OnLoading() {
  if (eng::GameObject* l = loading.get()) l->setActive(true);
  // Stops a spin still running, so that two sequences never turn the icon at once.
  stopSequence(updateLoadingRotate);
  updateLoadingRotate = startSequence(Spin());
}

void NoticeManager::OffLoading() {
  if (eng::GameObject* l = loading.get()) l->setActive(false);
  stopSequence(updateLoadingRotate);
}

void NoticeManager::OffNotice() {
  if (endedAction) endedAction();
  if (eng::GameObject* p = popup.get()) p->setActive(false);
  OffLoading();
}

// After 3 seconds of a 2.5 second turn, 0.5 remains, which is 0.2 of a turn: 72 degrees are added
// to start.
float NoticeManager::SpinAngle(float start, double elapsed) {
  const double turn = std::fmod(elapsed, static_cast<double>(kSpinSeconds)) / kSpinSeconds;
  return start + static_cast<float>(360.0 * turn);
}

eng::Sequence NoticeManager::Spin() {
  eng::GameObject* icon = loadingIcon.get();
  const float start = icon ? icon->transform().localRotation() : 0;
  double elapsed = 0;
  while (true) {
    co_await eng::wait::nextFrame();
    // Unscaled time keeps the spinner turning while game time is slowed or stopped.
    elapsed += time().unscaledDeltaTime;
    if (eng::GameObject* i = loadingIcon.get())
      i->transform().setLocalRotation(SpinAngle(start, elapsed));
  }
}

}  // namespace core
