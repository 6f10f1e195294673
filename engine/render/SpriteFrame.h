#pragma once
// Where a sprite lives in the atlas and how it maps to world units.

#include <string>

#include "engine/core/Math.h"

namespace eng {

struct SpriteFrame {
  std::string name;
  int page = 0;                    // atlas page
  int x = 0, y = 0;                // top-left corner in the page, pixels
  int width = 0, height = 0;       // pixels
  Vec2 pivot{0.5f, 0.5f};          // 0..1 from the bottom-left corner
  float pixelsPerUnit = 100;       // world size = pixels / pixelsPerUnit
  float border[4] = {0, 0, 0, 0};  // nine-slice border in pixels: left, bottom, right, top
  bool hasBorder() const { return border[0] + border[1] + border[2] + border[3] > 0; }
  Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

}  // namespace eng
