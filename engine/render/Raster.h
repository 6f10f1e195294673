#pragma once
// A small anti-aliased software rasteriser for procedural art. Every shape is a signed
// distance (negative inside, in pixels), so fills, outlines and insets share one edge rule.

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Color.h"
#include "engine/render/Image.h"

namespace eng {

// Solid colour, or a linear gradient from `from` (colour a) to `to` (colour b).
struct Paint {
  Color a = Color::white();
  Color b = Color::white();
  Vec2 from{}, to{};
  bool gradient = false;
  Color at(Vec2 p) const;
  static Paint solid(Color c) { return {c, c, {}, {}, false}; }
  static Paint linear(Color ca, Vec2 pa, Color cb, Vec2 pb) { return {ca, cb, pa, pb, true}; }
};

struct Shape {
  std::function<float(Vec2)> distance;  // pixels, negative inside
  Vec2 min{}, max{};                    // pixel bounds of the inside

  // Axis-aligned rectangle centred at `c` with half sizes `half`, corners rounded by `radius`.
  static Shape roundRect(Vec2 c, Vec2 half, float radius);
  static Shape ellipse(Vec2 c, Vec2 radii);
  // A simple polygon (either winding).
  static Shape polygon(std::vector<Vec2> points);
  // A stroke of `width` between two points with round caps.
  static Shape line(Vec2 a, Vec2 b, float width);
  // The same shape grown (positive) or shrunk (negative) by `amount` pixels.
  Shape inset(float amount) const;
};

class Raster {
 public:
  explicit Raster(Image& target) : target_(&target) {}
  void fill(const Shape& shape, const Paint& paint);
  // An outline of `width` drawn inside the shape's edge, then the fill inside it.
  void fillWithOutline(const Shape& shape, const Paint& fill, const Color& outline, float width);

 private:
  Image* target_;
};

}  // namespace eng
