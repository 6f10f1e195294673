#pragma once
// Put on objects whose animation clips call operations by name: "Play" plays a sound effect
// and "Deactive" switches the object off.

#include <string_view>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"

namespace core {

class AnimationEvent : public eng::Cloneable<AnimationEvent>, public eng::AnimationEventReceiver {
 public:
  // The scream at the end of a run is played softer than the other effects.
  static constexpr std::string_view kSoftClip = "sound_effect_ending_male_scream";
  static constexpr float kSoftVolume = 0.5f;

  // Plays effect `name` through the sound manager (at its default volume, but kSoftClip).
  void Play(std::string_view name);
  void Deactive();

 protected:
  void bindAnimationEvents(eng::AnimationEventTable& table) override;
};

}  // namespace core
