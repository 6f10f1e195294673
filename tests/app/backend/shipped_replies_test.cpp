// The stand-in backend's shipped data: the regions its privacy route asks to accept are the
// SDK's own list of regions under the European consent rules, and its promotion pictures are
// whole pictures of the promotion's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "app/backend/ReplyData.h"
#include "engine/core/Resources.h"
#include "engine/image/Png.h"
#include "quorvex.platform.advertisement/Runtime/AdUtils.h"

namespace {

using Quorvex::Platform::Advertisement::AdUtils;

TEST(ShippedRepliesTest, AcceptanceRegionsAreTheSdkEuList) {
  std::string error;
  const auto data = backend::ReplyData::load(eng::resources::root() / "backend", error);
  ASSERT_TRUE(data) << error;
  std::vector<std::string> shipped = data->acceptanceRegions;
  std::vector<std::string> sdk(AdUtils::EU_CODES.begin(), AdUtils::EU_CODES.end());
  std::sort(shipped.begin(), shipped.end());
  std::sort(sdk.begin(), sdk.end());
  EXPECT_EQ(shipped, sdk);
  for (const char* region : {"DE", "NO", "IS", "LI"})
    EXPECT_TRUE(data->needsAcceptance(region)) << region;
  for (const char* region : {"US", "KR", "AE", "EUR"})
    EXPECT_FALSE(data->needsAcceptance(region)) << region;
}

TEST(ShippedRepliesTest, PromotionPicturesArePromotionSized) {
  for (const char* name : {"slide_1.png", "slide_2.png", "slide_3.png", "promo_icon.png"}) {
    SCOPED_TRACE(name);
    std::ifstream in(eng::resources::root() / "backend" / "files" / name, std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string why;
    const auto image = eng::png::decode(bytes.str(), &why);
    ASSERT_TRUE(image) << why;
    EXPECT_EQ(image->width, 1000);
    EXPECT_EQ(image->height, 1500);
  }
}

}  // namespace
