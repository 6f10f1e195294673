/*
 * Supplies the rectangle arithmetic for layout and hit tests; contains and intersect expect a
 * width and height that are not negative.
 */
#pragma once
// An axis-aligned rectangle with its origin at the bottom-left.

#include "engine/core/Math.h"

namespace eng::ui {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
  // All four edges count as inside, so a point on a shared edge lies in both neighbours.
  bool contains(Vec2 p) const {
    return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
  }
  // 0..1 inside the rectangle.
  Vec2 normalized(Vec2 p) const {
    // Points outside give values beyond 0..1; a side of zero length gives 0 instead of a division
    // by zero.
    return {width != 0 ? (p.x - x) / width : 0, height != 0 ? (p.y - y) / height : 0};
  }
  Rect intersect(const Rect& o) const;
  bool operator==(const Rect&) const = default;
};

// Rectangles that do not meet give size 0, not a negative one: spans 0..10 and 20..30 yield x 20,
// width 0.
inline Rect Rect::intersect(const Rect& o) const {
  const float x0 = x > o.x ? x : o.x, y0 = y > o.y ? y : o.y;
  const float x1 = max().x < o.max().x ? max().x : o.max().x;
  const float y1 = max().y < o.max().y ? max().y : o.max().y;
  return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
}

}  // namespace eng::ui
