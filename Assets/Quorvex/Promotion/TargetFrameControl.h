#pragma once
// Holds the frame rate at 30 while the promotion popup is up: saved and lowered on SHOW, put
// back two seconds of real time after HIDE, at once when the controller goes away. A popup
// that never shows leaves the game's rate alone.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace Quorvex {

class CrossPromotion;

class TargetFrameControl : public eng::Component {
 public:
  static constexpr double RESTORE_DELAY_SEC = 2;
  eng::Handle<CrossPromotion> crossPromotion;  // the instance when unset
  int gameTargetFrame = 0;

  void returnFrameRate();

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  bool lowered_ = false;
  double restoreAt_ = -1;
  eng::EventToken token_;
};

}  // namespace Quorvex
