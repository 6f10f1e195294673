/*
 * Nine anchor points for a banner: corners, edge middles and the centre.
 */
#pragma once

namespace Quorvex::Platform::Advertisement {

enum class AdPosition {
  TopLeft,
  TopCenter,
  TopRight,
  Centered,
  CenterLeft,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight
};

}  // namespace Quorvex::Platform::Advertisement
