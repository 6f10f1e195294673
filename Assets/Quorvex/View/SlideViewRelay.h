#pragma once
// Tells the slide strip's centre finder and snapper what the scroll view does: every move of
// the strip (with the drag's direction while dragged), and when a drag starts and ends.

#include "engine/core/Component.h"

namespace Quorvex::View {

class SlideViewRelay : public eng::Component {
 protected:
  void onUpdate() override;

 private:
  bool dragging_ = false;
  float lastX_ = 0;
  bool seen_ = false;
};

}  // namespace Quorvex::View
