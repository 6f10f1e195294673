/*
 * Works with shapes as height ÷ width: pictureShapeFor limits one, fitPicture turns it into a
 * centred pixel box, and outputToPicture takes pointer positions back through that box.
 */
#include "engine/render/PictureFit.h"

#include <algorithm>
#include <cmath>

namespace eng {

float pictureShapeFor(int width, int height, float widest, float tallest) {
  const float own =
      static_cast<float>(std::max(1, height)) / static_cast<float>(std::max(1, width));
  if (widest > 0 && own < widest) return widest;
  if (tallest > 0 && own > tallest) return tallest;
  return own;
}

PictureBox fitPicture(int width, int height, float shape) {
  width = std::max(1, width);
  height = std::max(1, height);
  const float tallW = static_cast<float>(width) * shape;  // the height at the full width
  // A difference under half a pixel counts as a match, so rounding leaves no thin bar.
  if (shape <= 0 || std::fabs(tallW - static_cast<float>(height)) < 0.5f)
    return {0, 0, width, height};
  PictureBox box;
  if (tallW < static_cast<float>(height)) {  // bars above and below
    box.w = width;
    box.h = std::clamp(static_cast<int>(std::lround(tallW)), 1, height);
  } else {  // bars at the sides
    // For 1920 × 1080 and shape 0.75, tallW is 1440, too tall; the box becomes 1440 × 1080 at x
    // 240.
    box.h = height;
    box.w = std::clamp(static_cast<int>(std::lround(static_cast<float>(height) / shape)), 1, width);
  }
  box.x = (width - box.w) / 2;
  box.y = (height - box.h) / 2;
  return box;
}

Vec2 outputToPicture(Vec2 output, const PictureBox& box, int pictureWidth, int pictureHeight) {
  const float sx = static_cast<float>(pictureWidth) / static_cast<float>(std::max(1, box.w));
  const float sy = static_cast<float>(pictureHeight) / static_cast<float>(std::max(1, box.h));
  // Flips y to count from the bottom. Points on the bars are not clamped and land outside the
  // picture.
  return {(output.x - static_cast<float>(box.x)) * sx,
          static_cast<float>(pictureHeight) - (output.y - static_cast<float>(box.y)) * sy};
}

}  // namespace eng
