#pragma once
// Lays the active children out in a grid of equal cells from the top-left, row by row.
// Disabling the component leaves the children where they were last placed.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/TextAnchor.h"

namespace eng::ui {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayoutGroup : public Cloneable<GridLayoutGroup> {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize = {100, 100};
  Vec2 spacing = {0, 0};
  Padding padding;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children now (the UI system does it every frame while enabled).
  void apply() const;
  // Columns used for the current width and child count.
  int columns(int childCount) const;
};

}  // namespace eng::ui
