#pragma once
// A blinker: while its object is on, the target object is switched on and then flips between
// on and off every `loopTime` seconds of game time.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

namespace core {

class AutoOnOff : public eng::Cloneable<AutoOnOff> {
 public:
  eng::Handle<eng::GameObject> obj_Target;
  float loopTime = 1;

  AutoOnOff() = default;
  AutoOnOff(const AutoOnOff& o) : eng::Cloneable<AutoOnOff>(o), loopTime(o.loopTime) {}

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  eng::Sequence Blink();
  eng::SequenceHandle blink_;
};

}  // namespace core
