#pragma once
// Mixin for components whose colour animations and tweens can drive (sprites, texts, images).

#include "engine/core/Color.h"

namespace eng {

class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual Color animatedColor() const = 0;
  virtual void setAnimatedColor(Color color) = 0;
};

}  // namespace eng
