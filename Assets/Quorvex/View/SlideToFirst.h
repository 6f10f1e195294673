#pragma once
// Scrolls its scroll view back to the first slide whenever the promotion shows.

#include "engine/core/Component.h"

namespace Quorvex::View {

class SlideToFirst : public eng::Component {
 protected:
  void onCreate() override;
};

}  // namespace Quorvex::View
