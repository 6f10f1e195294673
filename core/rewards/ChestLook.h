#pragma once
// A chest's own look, as the chest drives it: the opening animation between rewards and the
// break-apart after the last one (the two halves fly off and fade). A component on the chest
// object implements it; a chest without one simply has no look.

namespace core {

class ChestLook {
 public:
  virtual ~ChestLook() = default;
  // Fires the animation trigger "Open0" or "Open1".
  virtual void SetOpenTrigger(int variant) = 0;
  virtual void BreakApart() = 0;
};

}  // namespace core
