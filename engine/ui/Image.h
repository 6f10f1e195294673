#pragma once
// A sprite in a UI rectangle: simple, nine-sliced (by the sprite's border) or filled by an
// amount 0..1 horizontally, vertically or radially. With an alpha hit-test threshold above 0,
// taps on pixels more transparent than it pass through.

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng {
struct SpriteFrame;
}

namespace eng::ui {

class Image : public Cloneable<Image, Graphic> {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
  // 2 top, 3 left.
  using FillOrigin = int;

  Image() = default;
  explicit Image(Sprite s) : sprite_(std::move(s)) {}

  const Sprite& sprite() const { return sprite_; }
  void setSprite(Sprite s) { sprite_ = std::move(s); }
  // Shown instead of the sprite while set (button sprite swap).
  const Sprite& overrideSprite() const { return override_; }
  void setOverrideSprite(Sprite s) { override_ = std::move(s); }
  const Sprite& activeSprite() const { return override_.empty() ? sprite_ : override_; }

  Type type() const { return type_; }
  void setType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod m) { fillMethod_ = m; }
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(FillOrigin o) { fillOrigin_ = o; }
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float a) { fillAmount_ = clamp01(a); }
  bool fillClockwise() const { return clockwise_; }
  void setFillClockwise(bool c) { clockwise_ = c; }
  bool preserveAspect() const { return preserveAspect_; }
  void setPreserveAspect(bool p) { preserveAspect_ = p; }
  float alphaHitTestMinimumThreshold() const { return alphaThreshold_; }
  void setAlphaHitTestMinimumThreshold(float t) { alphaThreshold_ = clamp01(t); }

  // Sizes the rectangle to the sprite's pixels (at 100 pixels per unit, one pixel a unit).
  void setNativeSize();

  // The part of the rectangle that shows, as a polygon in 0..1 of the rectangle (for fills).
  std::vector<Vec2> fillPolygon() const;

  bool hitTest(Vec2 screenPoint) const override;
  void drawUi(const UiDrawContext& ctx) const override;

 private:
  const SpriteFrame* frame() const;
  Sprite sprite_, override_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  FillOrigin fillOrigin_ = 0;
  float fillAmount_ = 1;
  bool clockwise_ = true;
  bool preserveAspect_ = false;
  float alphaThreshold_ = 0;
};

}  // namespace eng::ui
