#pragma once
// Routes tracker events to their handlers, which it adds to its own object when created:
// [0] purchases, [1] watched ads.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Quorvex {

class QuorvexTracker;

class TrackingEventBridge : public eng::Component {
 public:
  // The handlers of the bridge created last; empty handles before one exists.
  static inline std::array<eng::Handle<eng::Component>, 2> handlers;

  static void triggerTrackingEvent(const QuorvexTracker& tracker);

 protected:
  void onCreate() override;
};

}  // namespace Quorvex
