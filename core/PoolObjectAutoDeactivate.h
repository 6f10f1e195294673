#pragma once
// Put on a pooled template: a lent instance hands itself back to its pool `lifeTime` seconds
// (scaled time) after it is switched on. A life time of 0 or less keeps it out until returned.
//
// Switching the object off stops the timer and sends kResetVelocityMessage to the object's
// components, so that a physics body on it stops moving before it is lent again.

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace core {

inline constexpr std::string_view kResetVelocityMessage = "ResetVelocity";

class PoolObjectAutoDeactivate : public eng::Cloneable<PoolObjectAutoDeactivate> {
 public:
  PoolObjectAutoDeactivate() = default;
  // A copy takes the settings, not a running timer.
  PoolObjectAutoDeactivate(const PoolObjectAutoDeactivate& o)
      : eng::Cloneable<PoolObjectAutoDeactivate>(o), poolName(o.poolName), lifeTime(o.lifeTime) {}

  std::string poolName;  // filled in when the pool is built
  float lifeTime = 1;

  // Restarts the life timer with lifeTime = time.
  void AutoDeactive(float time);
  // Stops the timer and hands the object back now.
  void Deactive();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void restartTimer();
  eng::Sequence lifeTimer(float seconds);
  eng::SequenceHandle timer_;
};

}  // namespace core
