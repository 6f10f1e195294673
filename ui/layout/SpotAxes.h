#pragma once
// The axes a layout gives a spot panel for a row laid out in depth; unset ones leave the
// screen's own.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ui {

class SpotAxes : public eng::Component {
 public:
  SpotAxes(std::optional<eng::Vec3> forwardAxis, std::optional<eng::Vec3> rightAxis)
      : forward(forwardAxis), right(rightAxis) {}
  std::optional<eng::Vec3> forward, right;
};

}  // namespace ui
