/*
 * Enabling restarts the hide countdown and disabling cancels it, so an old timer can't cut a new
 * showing short; the destroy delay is passed to the world once.
 */
#include "battle/bosses/BossParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace battle {

void HideAfterShown::onEnable() {
  stopSequence(timer_);
  timer_ = startSequence(Hide());
}

void HideAfterShown::onDisable() {
  stopSequence(timer_);
}

eng::Sequence HideAfterShown::Hide() {
  co_await eng::wait::seconds(hideAfter);
  gameObject().setActive(false);
}

void DestroyAfter::onStart() {
  world().destroy(gameObject(), lifeTime);
}

}  // namespace battle
