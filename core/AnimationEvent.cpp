/*
 * Binds the clip events "Play" and "Deactive" to a sound effect and to switching the object off;
 * with no sound manager, "Play" does nothing.
 */
#include "core/AnimationEvent.h"

#include "core/SoundManager.h"
#include "engine/core/GameObject.h"

namespace core {

void AnimationEvent::Play(std::string_view name) {
  SoundManager* sound = SoundManager::instance();
  if (!sound) return;
  if (name == kSoftClip)
    sound->Play(name, false, 1, kSoftVolume);
  else
    sound->Play(name);
}

void AnimationEvent::Deactive() {
  gameObject().setActive(false);
}

void AnimationEvent::bindAnimationEvents(eng::AnimationEventTable& table) {
  // The handlers capture this, so they must not run after the component is gone.
  table.onText("Play", [this](std::string_view name) { Play(name); });
  table.on("Deactive", [this] { Deactive(); });
}

}  // namespace core
