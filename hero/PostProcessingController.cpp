/*
 * Fades the aberration from a per-frame sequence and switches the dark overlay; either game-start
 * event sets the intensity back to 0, and the component plays a one-second pulse when it starts.
 */
#include "hero/PostProcessingController.h"

#include "core/GameManager.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace hero {

void PostProcessingController::onCreate() {
  if (core::GameManager* gm = core::GameManager::instance()) {
    gm->event_GameStart.add(*this, [this] { Initialize(); });
    gm->event_PvPGameStart.add(*this, [this] { Initialize(); });
  }
}

void PostProcessingController::onStart() {
  PlayChromaticAberration(1);
}

void PostProcessingController::Initialize() {
  if (eng::PostProcessing* pp = PBehaviour_Main.get()) pp->setChromaticAberration(0);
}

void PostProcessingController::PlayChromaticAberration(float time) {
  // Left running, the older pulse would write its own intensity each frame and switch the effects
  // off in the middle of the new one.
  stopSequence(pulse_);
  pulse_ = startSequence(ChromaticAberrationCoroutine(time));
}

eng::Sequence PostProcessingController::ChromaticAberrationCoroutine(float time) {
  if (eng::PostProcessing* pp = PBehaviour_Main.get()) pp->setEnabled(true);
  float elapsed = 0;
  while (elapsed < time) {
    // With a time of 2, half a second in gives 1 - 0.25 = 0.75. The handle is read anew each frame
    // because its object may go away during the wait.
    if (eng::PostProcessing* pp = PBehaviour_Main.get())
      pp->setChromaticAberration(1 - eng::clamp01(elapsed / time));
    co_await eng::wait::nextFrame();
    elapsed += world().time().deltaTime;
  }
  if (eng::PostProcessing* pp = PBehaviour_Main.get()) {
    pp->setChromaticAberration(0);
    pp->setEnabled(false);
  }
}

void PostProcessingController::SetBlur(bool isOn) {
  if (eng::GameObject* dark = obj_DarkScreen.get()) dark->setActive(isOn);
}

}  // namespace hero
