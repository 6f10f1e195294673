/*
 * A countdown that runs while the object is enabled and ends by handing it to PoolManager under
 * poolName and its own name. Enabling, AutoDeactive, Deactive and disabling share one timer
 * handle.
 */
#include "core/PoolObjectAutoDeactivate.h"

#include "core/PoolManager.h"
#include "engine/core/GameObject.h"

namespace core {

void PoolObjectAutoDeactivate::onEnable() {
  restartTimer();
}

void PoolObjectAutoDeactivate::onDisable() {
  stopSequence(timer_);
  gameObject().sendMessage(kResetVelocityMessage);
}

void PoolObjectAutoDeactivate::AutoDeactive(float time) {
  lifeTime = time;
  restartTimer();
}

void PoolObjectAutoDeactivate::Deactive() {
  stopSequence(timer_);
  if (PoolManager::instance()) PoolManager::instance()->DeactivateObject(poolName, name());
}

void PoolObjectAutoDeactivate::restartTimer() {
  stopSequence(timer_);
  // On an inactive object only lifeTime is kept, and onEnable starts the countdown later.
  if (lifeTime > 0 && isActiveAndEnabled()) timer_ = startSequence(lifeTimer(lifeTime));
}

eng::Sequence PoolObjectAutoDeactivate::lifeTimer(float seconds) {
  co_await eng::wait::seconds(seconds);
  if (PoolManager::instance()) PoolManager::instance()->DeactivateObject(poolName, name());
}

}  // namespace core
