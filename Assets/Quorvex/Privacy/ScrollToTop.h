#pragma once
// The policy text's scroll bar ("InnerTextBox/Scrollbar"): its value and handle size, and the
// scroll view of its parent it drives. Each show starts at the top of the text.

#include "engine/core/Component.h"

namespace Quorvex::Privacy {

class ScrollToTop : public eng::Component {
 public:
  static constexpr float kHandleSize = 0.08560523f;

  float value = 1;  // 1 is the top
  float size = kHandleSize;

  // Value 1 and the handle size; the parent's scroll view (when there is one) goes to the top.
  void repositionScrollbar();
};

}  // namespace Quorvex::Privacy
