#pragma once
// Layout of a UI element inside its parent's rectangle: anchors (0..1 of the parent), a pivot
// (0..1 of itself), the pivot's offset from the anchors and the size beyond the anchors'
// spread. The object's Transform local scale scales the element around its pivot; its local
// rotation (degrees, counter-clockwise) turns what the element draws and where it catches the
// pointer about its pivot (its children keep their own, unturned rectangles).
// Canvas units have their origin at the bottom-left of the canvas.

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

class Canvas;

// A turn of screen points about a pivot.
struct ScreenTurn {
  Vec2 pivot{};
  float cos = 1, sin = 0;
  bool none() const { return sin == 0 && cos == 1; }
  Vec2 apply(Vec2 p) const;  // the drawn place of an unturned point
  Vec2 undo(Vec2 p) const;   // the unturned place of a drawn point
};

class RectTransform : public Cloneable<RectTransform> {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  void setAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  Vec2 pivot() const { return pivot_; }
  void setPivot(Vec2 p) { pivot_ = p; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  void setAnchoredPosition(Vec2 p) { anchoredPosition_ = p; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vec2 s) { sizeDelta_ = s; }
  // The lower-left and upper-right corners' offsets from their anchors (setting one keeps the
  // other corner where it is).
  Vec2 offsetMin() const {
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x,
            anchoredPosition_.y - sizeDelta_.y * pivot_.y};
  }
  Vec2 offsetMax() const {
    return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x),
            anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
  }
  void setOffsetMin(Vec2 min);
  void setOffsetMax(Vec2 max);
  // Fills the parent, inset by `inset` on every side.
  void stretch(float inset = 0);
  // Anchors and pivot at one point of the parent (0..1), at `position` from it, of `size`.
  void place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f});

  // The rectangle in canvas units (scales of the element and its ancestors applied).
  Rect canvasRect() const;
  // The rectangle in screen pixels (bottom-left origin).
  Rect screenRect() const;
  // The element's turn about its pivot, in screen pixels.
  ScreenTurn screenTurn() const;
  // The size before scaling, in canvas units.
  Vec2 size() const;
  // The canvas this element is under (nullptr when none).
  Canvas* canvas() const;

 private:
  struct Mapping {
    Vec2 offset{}, scale{1, 1};  // canvas = offset + scale * local
    Rect local;                  // the element's rectangle in its local units
  };
  Mapping mapping() const;

  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{}, sizeDelta_{100, 100};
};

// The element's RectTransform, added when missing.
RectTransform& rectOf(GameObject& object);

}  // namespace eng::ui
