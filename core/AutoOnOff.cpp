/*
 * Blinks the target through a sequence that enabling restarts and disabling stops, leaving the
 * target as the last flip set it.
 */
#include "core/AutoOnOff.h"

#include "engine/core/GameObject.h"

namespace core {

void AutoOnOff::onEnable() {
  if (eng::GameObject* target = obj_Target.get()) target->setActive(true);
  // Two running sequences would both flip the target.
  stopSequence(blink_);
  blink_ = startSequence(Blink());
}

void AutoOnOff::onDisable() {
  stopSequence(blink_);
}

eng::Sequence AutoOnOff::Blink() {
  while (true) {
    co_await eng::wait::seconds(loopTime);
    if (eng::GameObject* target = obj_Target.get()) target->setActive(!target->activeSelf());
  }
}

}  // namespace core
