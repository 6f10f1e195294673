#pragma once
// Scrolls its content by dragging inside its viewport, with optional inertia; the content is
// kept covering the viewport. normalizedPosition is 0..1 per axis (0 = left / bottom).

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"

#include "engine/core/Component.h"

namespace eng::ui {

class RectTransform;

class ScrollRect : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public PointerDownHandler {
 public:
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second

  void setContent(RectTransform* content);
  RectTransform* content() const;
  // Defaults to this object's rectangle.
  void setViewport(RectTransform* viewport);
  RectTransform* viewport() const;

  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 p);
  Vec2 velocity() const { return velocity_; }
  void stopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }
  Event<Vec2>& onValueChanged() { return changed_; }

  void onPointerDown(const PointerEventData& e) override;
  void onBeginDrag(const PointerEventData& e) override;
  void onDrag(const PointerEventData& e) override;
  void onEndDrag(const PointerEventData& e) override;

 protected:
  void onUpdate() override;

 private:
  // Moves the content by a delta in canvas units, clamped; returns the applied delta.
  Vec2 scrollBy(Vec2 delta);
  Handle<Component> content_, viewport_;
  Vec2 velocity_{};  // canvas units per second
  bool dragging_ = false;
  Event<Vec2> changed_;
};

}  // namespace eng::ui
