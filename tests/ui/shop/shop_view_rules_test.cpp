// The shop view's arithmetic: the snap target of a release, the drag height and its clamps,
// the hero's walk-out distance and the glide's easing curve.
#include <gtest/gtest.h>

#include "engine/util/JsonRead.h"
#include "ui/shop/ShopViewRules.h"

namespace ui::shop {
namespace {

TEST(ShopViewRules, ReleasesSnapToAShelf) {
  const struct {
    float y, target, walk;
  } rows[] = {
      {-39.89f, -39.89f, -39.89f},  // on h0
      {-41.5f, -39.89f, -39.89f},   // 1.61 below h0: back up
      {-42.0f, -44.0f, -44.0f},     // 2.11 below h0: down to h1
      {-44.0f, -44.0f, -44.0f},     // exactly h1 belongs to the bracket h0..h1
      {-45.9f, -44.0f, -44.0f},    {-46.2f, -48.09f, -48.09f}, {-56.26f, -56.26f, -56.26f},  // h4
      {-39.0f, -39.0f, 0},  // above h0: stays, no walk-in height
      {-57.0f, -57.0f, 0},  // below h4
  };
  for (const auto& r : rows) {
    const SnapTarget s = SnapTargetFor(r.y);
    EXPECT_FLOAT_EQ(s.height, r.target) << r.y;
    EXPECT_FLOAT_EQ(s.walkHeight, r.walk) << r.y;
  }
}

TEST(ShopViewRules, DraggingMovesTheViewAgainstTheFingerWithinTheShelves) {
  // Finger up 200 pixels: the view one unit down.
  EXPECT_FLOAT_EQ(DragHeight(-44.0f, 600, 800), -45.0f);
  EXPECT_FLOAT_EQ(DragHeight(-44.0f, 600, 400), -43.0f);
  EXPECT_FLOAT_EQ(DragHeight(-39.89f, 600, 0), -39.89f) << "clamped at h0";
  EXPECT_FLOAT_EQ(DragHeight(-56.26f, 0, 5000), -56.26f) << "clamped at h4";
}

TEST(ShopViewRules, TheHeroWalksOutFromFivePixels) {
  EXPECT_FALSE(WalksOut(600, 604.9f));
  EXPECT_FALSE(WalksOut(600, 595.1f));
  EXPECT_TRUE(WalksOut(600, 605));
  EXPECT_TRUE(WalksOut(600, 595));
}

TEST(ShopViewRules, TheGlideCurveEasesInAndOut) {
  const eng::Json json = eng::Json::parse(R"({"keys": [[0, 0, 0], [0.5, 0.5, 1.6], [1, 1, 0]]})");
  const EaseCurve c = EaseCurve::FromJson(json, "ui/shop_view.json");
  EXPECT_FLOAT_EQ(c.Evaluate(0), 0);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 1);
  EXPECT_FLOAT_EQ(c.Evaluate(2), 1) << "holds after the last key";
  EXPECT_LT(c.Evaluate(0.1f), 0.1f) << "a slow start";
  EXPECT_GT(c.Evaluate(0.9f), 0.9f) << "a slow stop";
  float last = 0;
  for (float t = 0; t <= 1; t += 0.05f) {
    EXPECT_GE(c.Evaluate(t), last) << t;
    last = c.Evaluate(t);
  }
  // The shipped curve reads and is the same kind of curve.
  const EaseCurve shipped = LoadGlideCurve();
  EXPECT_FLOAT_EQ(shipped.Evaluate(0), 0);
  EXPECT_FLOAT_EQ(shipped.Evaluate(1), 1);
}

TEST(ShopViewRules, AFaultyCurveNamesItsField) {
  const char* bad[] = {
      R"({"keys": []})",
      R"({"keys": [[0, 0]]})",
      R"({"keys": [[0.5, 0, 0], [0.5, 1, 0]]})",
      R"({"keys": [[0, "a", 0]]})",
  };
  for (const char* text : bad) {
    try {
      EaseCurve::FromJson(eng::Json::parse(text), "ui/shop_view.json");
      ADD_FAILURE() << text << " was read";
    } catch (const eng::json::DataError& e) {
      EXPECT_NE(std::string(e.what()).find("ui/shop_view.json"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace ui::shop
