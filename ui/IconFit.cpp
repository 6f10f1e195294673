/*
 * Writes the sprite's native size into the image's rect, reads it back and scales both axes by one
 * factor.
 */
#include "ui/IconFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ui {

void FitNativeSize(eng::ui::Image& image, float cell) {
  image.setNativeSize();
  auto* rect = image.gameObject().getComponent<eng::ui::RectTransform>();
  if (!rect) return;
  const eng::Vec2 native = rect->sizeDelta();
  const float side = std::max(native.x, native.y);
  if (side <= 0) return;
  // A 64 x 32 sprite in a cell of 48 gives k = 0.75 and ends at 48 x 24.
  const float k = cell / side;
  rect->setSizeDelta({native.x * k, native.y * k});
}

}  // namespace ui
