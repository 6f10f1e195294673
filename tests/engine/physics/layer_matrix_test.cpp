#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/testing/Harness.h"

namespace {

namespace layers = eng::layers;
using eng::Json;
using eng::LayerMatrix;

TEST(LayerMatrix, PairsAreIgnoredByNameNumberOrWildcardBothWays) {
  const auto m = LayerMatrix::fromJson(
      Json::parse(R"({"ignore": [["Player", "Monster"], [9, 9], ["UI", "*"]]})"), "test");
  ASSERT_TRUE(m);
  EXPECT_FALSE(m->collides(layers::kPlayer, layers::kMonster));
  EXPECT_FALSE(m->collides(layers::kMonster, layers::kPlayer));
  EXPECT_FALSE(m->collides(layers::kMonster, layers::kMonster));
  EXPECT_TRUE(m->collides(layers::kPlayer, layers::kNamed));
  for (int l = 0; l < layers::kCount; ++l)
    EXPECT_FALSE(m->collides(layers::kUI, l)) << l;
  EXPECT_EQ(m->maskOf(layers::kPlayer) & layers::mask(layers::kMonster), 0u);
  EXPECT_FALSE(m->collides(-1, 0));
  EXPECT_FALSE(m->collides(0, 32));
}

TEST(LayerMatrix, MalformedDataIsRefusedWithAWarning) {
  eng::testing::LogCapture logs;
  for (const char* text : {R"([])", R"({"ignore": 3})", R"({"ignore": [["Player"]]})",
                           R"({"ignore": [["Player", "Nowhere"]]})", R"({"ignore": [[0, 40]]})"}) {
    EXPECT_FALSE(LayerMatrix::fromJson(Json::parse(text), "test")) << text;
  }
  EXPECT_EQ(logs.count("layer matrix \"test\""), 5);
  EXPECT_TRUE(LayerMatrix::fromJson(Json::parse("{}"), "test")) << "no pairs: all collide";
}

TEST(LayerMatrix, TheGamesMatrixLoadsFromTheDataFolder) {
  eng::testing::LogCapture logs;
  const LayerMatrix m = LayerMatrix::load();
  EXPECT_FALSE(logs.contains("unavailable"));
  EXPECT_FALSE(m.collides(layers::kUI, layers::kDefault));
  EXPECT_TRUE(m.collides(layers::kPlayer, layers::kMonster));
  EXPECT_TRUE(m.collides(layers::kMonster, layers::kMonster)) << "the line pushes itself";
  const LayerMatrix missing = LayerMatrix::load("physics/absent");
  EXPECT_TRUE(logs.contains("every layer collides with every other"));
  EXPECT_TRUE(missing.collides(layers::kUI, layers::kUI));
}

}  // namespace
