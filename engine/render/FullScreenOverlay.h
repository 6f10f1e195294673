#pragma once
// A colour over the whole screen, above every camera's view and below the UI. Shown and hidden
// with its object; overlays draw in increasing sorting order.

#include "engine/core/Component.h"
#include "engine/core/Color.h"

namespace eng {

class FullScreenOverlay : public Cloneable<FullScreenOverlay> {
 public:
  FullScreenOverlay() = default;
  explicit FullScreenOverlay(Color c) : color_(c) {}
  const Color& color() const { return color_; }
  void setColor(const Color& c) { color_ = c; }
  int sortingOrder() const { return order_; }
  void setSortingOrder(int o) { order_ = o; }

 private:
  Color color_{0, 0, 0, 0.6f};
  int order_ = 0;
};

}  // namespace eng
