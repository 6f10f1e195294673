/*
 * Turns a slide's horizontal offset from a centre line into an alpha and writes it to the target
 * images. The offset is measured on the canvas when there is one, else from the world position.
 * Nothing is written until startAnimation has been called.
 */
#include "View/OverlayCenterXAlphaMax.h"

#include "View/SlideLayout.h"
#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace Quorvex::View {

void OverlayCenterXAlphaMax::onStart() {
  // Read once, so a later change of screen width does not move this centre; currentAlpha needs it
  // only without a canvas.
  centerX_ = fixedCenterX + static_cast<float>(world().device().screenWidth) / 2;
}

float OverlayCenterXAlphaMax::currentAlpha() const {
  // A UI slide is measured on its canvas, whose width stands in for the screen's.
  if (const auto* rect = gameObject().getComponent<eng::ui::RectTransform>())
    if (const eng::ui::Canvas* canvas = rect->canvas())
      return SlideLayout::centerAlpha(rect->canvasRect().center().x -
                                      (fixedCenterX + canvas->size().x / 2));
  return SlideLayout::centerAlpha(transform().position().x - centerX_);
}

void OverlayCenterXAlphaMax::onUpdate() {
  if (!animating_) return;
  const float a = currentAlpha();
  for (const auto& h : target)
    if (eng::ui::RawImage* raw = h.get()) raw->setColor(raw->color().withAlpha(a));
}

}  // namespace Quorvex::View
