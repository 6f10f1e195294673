#pragma once
// Base of drawn UI elements: a colour, whether it catches the pointer, and a tint that
// selectables set for their visual state. Drawn in hierarchy order (later siblings on top).

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

class Canvas;

// What a graphic draws with: the screen's render context and the pixel mapping.
struct UiDrawContext {
  const RenderContext* render = nullptr;
  float screenHeight = 0;
  float canvasScale = 1;  // screen pixels per canvas unit
  // Screen pixels (bottom-left origin) to device pixels (top-left origin).
  Vec2 toDevice(Vec2 screen) const { return {screen.x, screenHeight - screen.y}; }
  // The corners of a screen rectangle for RenderContext::quad, turned by `turn`.
  void corners(const Rect& r, Vec2 (&px)[4], const ScreenTurn& turn = {}) const;
};

class Graphic : public Component {
 public:
  const Color& color() const { return color_; }
  void setColor(const Color& c) { color_ = c; }
  bool raycastTarget() const { return raycast_; }
  void setRaycastTarget(bool r) { raycast_ = r; }
  // Multiplies the colour when drawn (button colour states).
  const Color& tint() const { return tint_; }
  void setTint(const Color& t) { tint_ = t; }

  RectTransform* rectTransform() const;

  // Whether a screen point lands on this graphic (its turned rectangle by default).
  virtual bool hitTest(Vec2 screenPoint) const;
  virtual void drawUi(const UiDrawContext& ctx) const = 0;

 protected:
  Color drawColor() const { return color_ * tint_; }

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
  bool raycast_ = true;
};

}  // namespace eng::ui
