/*
 * Arranges the active children that have a RectTransform in equal cells. apply() collects them,
 * gets the column count from columns(), derives the rows, aligns the whole block inside the
 * padding and then overwrites each child's anchors, size delta and position.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

int GridLayoutGroup::columns(int childCount) const {
  if (childCount <= 0) return 1;
  switch (constraint) {
    case Constraint::FixedColumnCount:
      return std::max(1, constraintCount);
    case Constraint::FixedRowCount:
      // Division rounded up: 7 children in 3 rows need (7 + 3 - 1) / 3 = 3 columns.
      return std::max(
          1, (childCount + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
    case Constraint::Flexible: {
      const RectTransform* rt = gameObject().getComponent<RectTransform>();
      const float width = rt ? rt->size().x - padding.left - padding.right : cellSize.x;
      // The last column has no spacing after it, so one spacing is added to the width: 320 wide
      // with cells of 100 and spacing 10 gives 330 / 110 = 3. The small addend keeps rounding from
      // losing a column that fits exactly.
      const int fit =
          static_cast<int>(std::floor((width + spacing.x) / (cellSize.x + spacing.x) + 1e-4f));
      return std::clamp(fit, 1, childCount);
    }
  }
  return 1;
}

void GridLayoutGroup::apply() const {
  const GameObject& o = gameObject();
  std::vector<RectTransform*> kids;
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    GameObject* c = o.child(i);
    if (c && c->activeSelf())
      if (auto* rt = c->getComponent<RectTransform>()) kids.push_back(rt);
  }
  if (kids.empty()) return;
  const int cols = columns(static_cast<int>(kids.size()));
  const int rows = (static_cast<int>(kids.size()) + cols - 1) / cols;
  const RectTransform* self = o.getComponent<RectTransform>();
  const Vec2 size = self ? self->size() : Vec2{};
  const float usedW = cols * cellSize.x + (cols - 1) * spacing.x;
  const float usedH = rows * cellSize.y + (rows - 1) * spacing.y;
  const float freeW = size.x - padding.left - padding.right - usedW;
  const float freeH = size.y - padding.top - padding.bottom - usedH;
  const float x0 = padding.left + freeW * horizontalFactor(childAlignment);
  const float y0 = padding.top + freeH * verticalFactor(childAlignment);
  for (std::size_t i = 0; i < kids.size(); ++i) {
    const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    RectTransform* rt = kids[i];
    const Vec2 pv = rt->pivot();
    rt->setAnchors({0, 1}, {0, 1});
    rt->setSizeDelta(cellSize);
    // With top-left anchors, y is negative going down. The pivot term moves from the cell's corner
    // to the child's pivot: a centred pivot in a first cell 100 high, with y0 at 0, gives y = -50.
    rt->setAnchoredPosition({x0 + col * (cellSize.x + spacing.x) + pv.x * cellSize.x,
                             -(y0 + row * (cellSize.y + spacing.y) + (1 - pv.y) * cellSize.y)});
  }
}

}  // namespace eng::ui
