#pragma once
// Per-widget pointer events. A component receives the events of the interfaces it derives
// from. Enter/exit go to the objects under the pointer and their ancestors; down goes to the
// nearest object (from the one hit upwards) that handles it; up goes to the object that
// received the down; click follows when the pointer is released over that same object and
// did not start a drag; drags go to the nearest drag handler once the pointer has moved past
// the drag threshold.

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;                    // screen pixels, bottom-left origin
  Vec2 pressPosition;               // where the press began
  Vec2 delta;                       // movement since the last event, screen pixels
  Handle<GameObject> pointerEnter;  // the object hit now
  Handle<GameObject> pointerPress;  // the object that received the down
  Handle<GameObject> pointerDrag;   // the object that receives the drag
  bool dragging = false;
  bool eligibleForClick = false;
};

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void onPointerEnter(const PointerEventData& e) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void onPointerExit(const PointerEventData& e) = 0;
};
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown(const PointerEventData& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUp(const PointerEventData& e) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void onPointerClick(const PointerEventData& e) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void onBeginDrag(const PointerEventData& e) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onDrag(const PointerEventData& e) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void onEndDrag(const PointerEventData& e) = 0;
};

}  // namespace eng::ui
