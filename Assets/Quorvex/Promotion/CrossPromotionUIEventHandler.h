#pragma once
// Answers the promotion popup's buttons: close, and the store page of the promoted game with
// a click report.

#include "Promotion/PromotionType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Quorvex {

class CrossPromotion;
class ClickTracker;

class CrossPromotionUIEventHandler : public eng::Component {
 public:
  eng::Handle<CrossPromotion> crossPromotion;  // the instance when unset
  eng::Handle<ClickTracker> clickTracker;      // one is added to this object when unset

  void onHide();
  void onImageTypeClick() { openStore(PromotionType::IMAGE); }
  void onSlideTypeClick() { openStore(PromotionType::SLIDE); }

 protected:
  void onCreate() override;

 private:
  void openStore(PromotionType type);
};

}  // namespace Quorvex
