#pragma once
// Raises the game's base time scale for as long as it is held and puts the previous base back
// when released or destroyed. A scoped time-scale request cannot do this: the smallest scale in
// effect wins, so a request can only slow the game down.

#include "engine/core/TimeScales.h"

namespace ui::chest {

class SpeedUpGuard {
 public:
  SpeedUpGuard() = default;
  SpeedUpGuard(const SpeedUpGuard&) = delete;
  SpeedUpGuard& operator=(const SpeedUpGuard&) = delete;
  ~SpeedUpGuard() { release(); }

  // Sets the base to `scale`, remembering the base it replaces; holding again keeps the first
  // remembered base.
  void hold(eng::TimeScales& scales, float scale) {
    if (!scales_) {
      scales_ = &scales;
      previous_ = scales.base();
    }
    scales.setBase(scale);
  }
  void release() {
    if (!scales_) return;
    scales_->setBase(previous_);
    scales_ = nullptr;
  }
  bool held() const { return scales_ != nullptr; }

 private:
  eng::TimeScales* scales_ = nullptr;
  float previous_ = 1;
};

}  // namespace ui::chest
