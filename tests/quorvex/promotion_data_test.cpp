/*
 * Checks how a backend reply becomes the static promotion data: the cross promotion, the badge
 * pool, extra data and update info. Since setData() writes to static state, the fixture clears it
 * before and after each test.
 */
#include <gtest/gtest.h>

#include "Promotion/PromotionData.h"
#include "Settings/SdkSettings.h"

namespace {

using Quorvex::Constants;
using Quorvex::PromotionData;
using Quorvex::PromotionType;

class PromotionDataTest : public ::testing::Test {
 protected:
  void SetUp() override { PromotionData::clear(); }
  void TearDown() override { PromotionData::clear(); }
};

TEST_F(PromotionDataTest, ReadsThePromotionAndTheBadgePool) {
  PromotionData::setData(eng::Json::parse(R"({
    "cp": {"gameId": 42, "type": "slide", "resourceUrls": ["a", 3, "b"], "storeUrl": "s",
           "rid": 7},
    "badgePool": [{"gameId": 3, "iconUrl": "i", "storeUrl": "t"}, 5],
    "extraData": {"k": 1},
    "fuVersion": "2.0.0", "fuTargetVersion": "0.1.0"
  })"));
  const auto& cp = PromotionData::crossPromotionData;
  EXPECT_FALSE(PromotionData::isPromotionDataNull());
  EXPECT_EQ(cp.gameId, 42);
  EXPECT_EQ(cp.type, PromotionType::SLIDE);
  // Entries that are not strings are left out of the URL list, so "a", 3, "b" gives two.
  EXPECT_EQ(cp.resourceUrl, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(cp.storeUrl, "s");
  EXPECT_EQ(cp.rId, 7);
  ASSERT_EQ(PromotionData::badgePool.size(), 2u);
  EXPECT_EQ(PromotionData::badgePool[0].iconUrl, "i");
  // The badge pool treats a wrong entry differently: the number 5 keeps its place as a badge whose
  // gameId is marked absent.
  EXPECT_EQ(PromotionData::badgePool[1].gameId, Constants::VALUE_INT_NULL);
  EXPECT_EQ((*PromotionData::extraData)["k"], 1);
  EXPECT_EQ((*PromotionData::isUpdate)["isUpdate"], true);  // the app's version is the target
  EXPECT_EQ((*PromotionData::isUpdate)["latestVer"], "2.0.0");
}

TEST_F(PromotionDataTest, ReplyWithoutCpIsNoPromotionAndKeepsTheBadges) {
  PromotionData::setData(
      eng::Json::parse(R"({"cp": {"gameId": 1}, "badgePool": [{"gameId": 3}]})"));
  // Only this second reply lacks cp: it makes the promotion null, while its empty badgePool does
  // not clear the badge from the first reply.
  PromotionData::setData(eng::Json::parse(R"({"badgePool": []})"));
  EXPECT_TRUE(PromotionData::isPromotionDataNull());
  EXPECT_EQ(PromotionData::badgePool.size(), 1u);
}

// Fractions are cut toward zero, so -7.9 gives -7. Values beyond int, such as 2147483648, one
// above the largest, are marked absent and not wrapped or clamped; the string "7" is not
// converted.
TEST_F(PromotionDataTest, NumbersAreTruncatedOrMarkedAbsent) {
  const struct {
    const char* json;
    int value;
  } cases[] = {{R"({"v": 7})", 7},
               {R"({"v": 7.9})", 7},
               {R"({"v": -7.9})", -7},
               {R"({"v": 2147483647})", 2147483647},
               {R"({"v": 2147483648})", Constants::VALUE_INT_NULL},
               {R"({"v": 1e300})", Constants::VALUE_INT_NULL},
               {R"({"v": "7"})", Constants::VALUE_INT_NULL},
               {R"({"v": null})", Constants::VALUE_INT_NULL},
               {R"({})", Constants::VALUE_INT_NULL}};
  for (const auto& c : cases)
    EXPECT_EQ(PromotionData::readInt(eng::Json::parse(c.json), "v"), c.value) << c.json;
}

TEST_F(PromotionDataTest, UnknownTypesAreImages) {
  PromotionData::setData(eng::Json::parse(R"({"cp": {"gameId": 1, "type": "video"}})"));
  EXPECT_EQ(PromotionData::crossPromotionData.type, PromotionType::IMAGE);
}

}  // namespace
