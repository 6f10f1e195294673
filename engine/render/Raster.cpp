/*
 * Draws smooth-edged shapes into an image from distance functions. A shape pairs a distance in
 * pixels, negative inside, with a bounding box; filling visits the box, grown by a pixel and
 * clipped to the image, and turns the distance at a pixel's centre into blending coverage. The box
 * must enclose the shape, since pixels beyond it are not visited. The distance functions hold
 * copies of their parameters, so inset can wrap one without knowing its kind.
 */
#include "engine/render/Raster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace {

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = Vec2::dot(ab, ab);
  // Clamping the projection to 0..1 measures to the nearer end when p lies beyond the segment;
  // equal ends measure to a.
  const float t = len2 > 0 ? clamp01(Vec2::dot(p - a, ab) / len2) : 0;
  return Vec2::distance(p, a + ab * t);
}

}  // namespace

Color Paint::at(Vec2 p) const {
  if (!gradient) return a;
  const Vec2 d = to - from;
  const float len2 = Vec2::dot(d, d);
  // Projects p on the line between the two ends, so points straight across it share a colour.
  // Coincident ends give plain a.
  const float t = len2 > 0 ? Vec2::dot(p - from, d) / len2 : 0;
  return Color::lerp(a, b, t);
}

Shape Shape::roundRect(Vec2 c, Vec2 half, float radius) {
  radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  Shape s;
  s.distance = [c, half, radius](Vec2 p) {
    // Measures from an inner box shrunk by the radius. With half size 10 × 5 and radius 2, the
    // centre gives qx -8, qy -3 and distance -5; the middle of the right edge gives qx 2 and
    // distance 0.
    const float qx = std::abs(p.x - c.x) - half.x + radius;
    const float qy = std::abs(p.y - c.y) - half.y + radius;
    const float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.length();
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
  };
  s.min = c - half;
  s.max = c + half;
  return s;
}

Shape Shape::ellipse(Vec2 c, Vec2 radii) {
  Shape s;
  // Scaling by the smaller radius gives true pixels for a circle but an approximation along an
  // ellipse's longer axis.
  const float rmin = std::max(0.5f, std::min(radii.x, radii.y));
  s.distance = [c, radii, rmin](Vec2 p) {
    const Vec2 q{(p.x - c.x) / std::max(radii.x, 1e-3f), (p.y - c.y) / std::max(radii.y, 1e-3f)};
    return (q.length() - 1) * rmin;
  };
  s.min = c - radii;
  s.max = c + radii;
  return s;
}

Shape Shape::polygon(std::vector<Vec2> pts) {
  Shape s;
  if (pts.size() < 3) {
    // Too few points enclose nothing; the huge distance gives zero coverage everywhere.
    s.distance = [](Vec2) { return std::numeric_limits<float>::max(); };
    return s;
  }
  s.min = s.max = pts.front();
  for (const Vec2& p : pts) {
    s.min = {std::min(s.min.x, p.x), std::min(s.min.y, p.y)};
    s.max = {std::max(s.max.x, p.x), std::max(s.max.y, p.y)};
  }
  s.distance = [pts = std::move(pts)](Vec2 p) {
    float d = std::numeric_limits<float>::max();
    bool inside = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const Vec2 a = pts[i], b = pts[j];
      d = std::min(d, segmentDistance(p, a, b));
      // Each edge crossed to the right of p flips inside, an even-odd test. Horizontal edges fail
      // the first condition, so the division never meets a zero height.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
        inside = !inside;
    }
    return inside ? -d : d;
  };
  return s;
}

Shape Shape::line(Vec2 a, Vec2 b, float width) {
  Shape s;
  const float h = width / 2;
  // Distance to a segment makes the ends round, which is why the box grows by h on all sides.
  s.distance = [a, b, h](Vec2 p) { return segmentDistance(p, a, b) - h; };
  s.min = {std::min(a.x, b.x) - h, std::min(a.y, b.y) - h};
  s.max = {std::max(a.x, b.x) + h, std::max(a.y, b.y) + h};
  return s;
}

Shape Shape::inset(float amount) const {
  Shape s;
  s.distance = [d = distance, amount](Vec2 p) { return d(p) + amount; };
  s.min = min + Vec2{amount, amount};
  s.max = max - Vec2{amount, amount};
  return s;
}

void Raster::fill(const Shape& shape, const Paint& paint) {
  if (!shape.distance) return;
  const int x0 = std::max(0, static_cast<int>(std::floor(shape.min.x)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(shape.min.y)) - 1);
  const int x1 = std::min(target_->width() - 1, static_cast<int>(std::ceil(shape.max.x)) + 1);
  const int y1 = std::min(target_->height() - 1, static_cast<int>(std::ceil(shape.max.y)) + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const Vec2 p{x + 0.5f, y + 0.5f};
      // The edge is softened over one pixel: a centre on the edge gives 0.5, one half a pixel
      // inside gives 1.
      const float coverage = clamp01(0.5f - shape.distance(p));
      if (coverage > 0) target_->blend(x, y, paint.at(p), coverage);
    }
}

void Raster::fillWithOutline(const Shape& shape, const Paint& fillPaint, const Color& outline,
                             float width) {
  if (width <= 0) {
    fill(shape, fillPaint);
    return;
  }
  // The ring between the edge and the inset edge, then the inside: a clear fill leaves a
  // hollow outline rather than a solid disc.
  const Shape inner = shape.inset(width);
  const int x0 = std::max(0, static_cast<int>(std::floor(shape.min.x)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(shape.min.y)) - 1);
  const int x1 = std::min(target_->width() - 1, static_cast<int>(std::ceil(shape.max.x)) + 1);
  const int y1 = std::min(target_->height() - 1, static_cast<int>(std::ceil(shape.max.y)) + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const Vec2 p{x + 0.5f, y + 0.5f};
      const float d = shape.distance(p);
      // Coverage of the shape minus that of its inset. With width 2, d = -1 gives 1 - 0 = 1, and d
      // = -2 gives 1 - 0.5, where the inner fill covers the other half.
      const float ring = clamp01(0.5f - d) - clamp01(0.5f - (d + width));
      if (ring > 0) target_->blend(x, y, outline, ring);
    }
  fill(inner, fillPaint);
}

}  // namespace eng
