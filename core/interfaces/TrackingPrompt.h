#pragma once
// The tracking-permission pre-prompt as the game flow calls it (IDFA_1, IDFA_2).

#include "engine/core/Component.h"

namespace core {

class TrackingPrompt : public eng::Component {
 public:
  // Whether a pre-prompt is being shown now.
  virtual bool OnActivePopup(int index) = 0;
};

}  // namespace core
