/*
 * Computes the strip's resting positions and a slide's opacity from plain arithmetic, without any
 * state.
 */
#include "View/SlideLayout.h"

#include <cmath>

namespace Quorvex::View {

std::vector<int> SlideLayout::snapPoints(int slideCount) {
  std::vector<int> points;
  if (slideCount <= 0) return points;
  const int w = contentWidth(slideCount);
  // Three slides: the width is 3650, the integer step 1216, and the points are 1825, 609 and -607.
  for (int k = 0; k < slideCount; ++k)
    points.push_back(w / 2 - k * (w / slideCount));
  return points;
}

float SlideLayout::centerAlpha(float distance) {
  const float d = std::fabs(distance);
  if (!(d < alphaZeroDistance)) return 0;  // NaN fades out too
  if (d <= alphaMaxDistance) return 1;
  // A distance of 450 gives 150 / 300 = 0.5.
  return (alphaZeroDistance - d) / (alphaZeroDistance - alphaMaxDistance);
}

}  // namespace Quorvex::View
