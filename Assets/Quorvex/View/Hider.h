#pragma once
// Switches off a promotion popup that will not show: no identifier, no access data, access
// data of another promotion type than its own, or pictures that failed to load.

#include "Promotion/PromotionType.h"
#include "engine/core/Component.h"

namespace Quorvex::View {

class Hider : public eng::Component {
 public:
  PromotionType type = PromotionType::IMAGE;
  void hide();

 protected:
  void onCreate() override;
};

}  // namespace Quorvex::View
