/*
 * Checks ToBannerPosition, which turns an AdPosition into the engine's BannerPosition: the nine
 * named positions map to their namesakes, and a value with no name falls back to BottomCenter.
 */
#include "quorvex.platform.advertisement/Runtime/BannerPositionOf.h"

#include <gtest/gtest.h>

#include <utility>

namespace Quorvex::Platform::Advertisement {
namespace {

using eng::ads::BannerPosition;

TEST(BannerPositionOf, EveryAdPositionByName) {
  const std::pair<AdPosition, BannerPosition> cases[] = {
      {AdPosition::TopLeft, BannerPosition::TopLeft},
      {AdPosition::TopCenter, BannerPosition::TopCenter},
      {AdPosition::TopRight, BannerPosition::TopRight},
      {AdPosition::Centered, BannerPosition::Centered},
      {AdPosition::CenterLeft, BannerPosition::CenterLeft},
      {AdPosition::CenterRight, BannerPosition::CenterRight},
      {AdPosition::BottomLeft, BannerPosition::BottomLeft},
      {AdPosition::BottomCenter, BannerPosition::BottomCenter},
      {AdPosition::BottomRight, BannerPosition::BottomRight},
  };
  // The number streamed after the check names the row that failed.
  for (const auto& [from, to] : cases)
    EXPECT_EQ(ToBannerPosition(from), to) << static_cast<int>(from);
}

// Casting an int gives an AdPosition that matches no enumerator, so the conversion needs a
// fallback and cannot rely on its named cases alone.
TEST(BannerPositionOf, ValuesOutsideTheEnumerationGoBottomCentre) {
  for (int v : {-1, 9, 12})
    EXPECT_EQ(ToBannerPosition(static_cast<AdPosition>(v)), BannerPosition::BottomCenter) << v;
}

}  // namespace
}  // namespace Quorvex::Platform::Advertisement
