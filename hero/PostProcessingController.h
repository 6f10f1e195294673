#pragma once
// Screen effects of the battle view: a chromatic-aberration pulse when the hero is hit, and a
// dark overlay that screens and popups put behind themselves.
//
// One pulse runs at a time: a new pulse restarts it, so a second hit shows its own full pulse
// rather than being cut short by the end of the first.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/render/PostProcessing.h"

namespace hero {

class PostProcessingController : public eng::Component {
 public:
  eng::Handle<eng::PostProcessing> PBehaviour_Main;  // the battle camera's effects
  eng::Handle<eng::GameObject> obj_DarkScreen;

  // The aberration back to 0.
  void Initialize();
  // A pulse of `time` scaled seconds: intensity 1 fading to 0, the effects off at its end.
  void PlayChromaticAberration(float time);
  void SetBlur(bool isOn);

  bool isPulsing() const { return isRunning(pulse_); }

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  eng::Sequence ChromaticAberrationCoroutine(float time);
  eng::SequenceHandle pulse_;
};

}  // namespace hero
