#pragma once
// The shop view's arithmetic, free of the scene: the five shelf heights of the background
// camera, where a drag puts the camera, which shelf a release snaps to, and the glide's
// easing curve (data/ui/shop_view.json).

#include <array>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace ui::shop {

// Camera heights of the shelves, top to bottom (h0 .. h4).
inline constexpr std::array<float, 5> kShopHeight{-39.89f, -44.0f, -48.09f, -52.17f, -56.26f};
inline constexpr float kGlideSeconds = 1.5f;
inline constexpr float kSnapSeconds = 0.5f;
inline constexpr float kWalkSeconds = 0.5f;
inline constexpr float kWalkFactor = 1.8f;
inline constexpr float kDragUnitsPerPixel = 0.005f;
// How far the finger moves vertically before the hero walks out (pixels).
inline constexpr float kWalkOutPixels = 5;
// Less than this far below a shelf, a release snaps back up to it.
inline constexpr float kSnapUpDistance = 2;
// The hero's walk in: placed at kWalkInFromX, heading for kWalkInToX; out: to kWalkInFromX.
inline constexpr float kWalkInFromX = 76;
inline constexpr float kWalkInToX = 77.5f;

// The camera height while dragging: the height at the press moved by the finger (finger up,
// view down), kept between the lowest and the highest shelf.
float DragHeight(float camStartHeight, float pressY, float pointerY);

struct SnapTarget {
  float height = 0;      // where the camera goes
  float walkHeight = 0;  // where the hero walks in (0: off the shelves)
};
// The first bracket h(i+1) <= y <= h(i) (a boundary belongs to the upper bracket) snaps to
// h(i) when y is less than two units below it, else to h(i+1). Outside the shelves the
// camera stays at y and the walk-in height is 0.
SnapTarget SnapTargetFor(float y);

// Whether a drag has gone far enough for the hero to walk out.
bool WalksOut(float pressY, float pointerY);

// A curve through keys (time, value, slope) with cubic Hermite pieces between them; before
// the first key and after the last it holds their values.
class EaseCurve {
 public:
  struct Key {
    float time = 0, value = 0, slope = 0;
  };
  EaseCurve() = default;
  explicit EaseCurve(std::vector<Key> keys);
  // Zero slopes at (0, 0) and (1, 1): a smooth start and a smooth stop.
  static EaseCurve EaseInOut();
  // From {"keys": [[time, value, slope], ...]}: times rising, at least one key. Fails with a
  // DataError naming the file and the field.
  static EaseCurve FromJson(const eng::Json& json, const std::string& file);
  float Evaluate(float t) const;
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

// The glide's curve from data/ui/shop_view.json ("glideCurve"); the plain ease-in-out (and
// an error logged) when the file is missing or wrong.
EaseCurve LoadGlideCurve();

}  // namespace ui::shop
