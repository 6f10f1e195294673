/*
 * Builds LayerMatrix objects from JSON text and from the data folder and checks what they answer
 * for pairs of layers. The first two tests pass literal text to fromJson, then read the matrix
 * through collides and maskOf, or expect a refusal and its log line. The last goes through load,
 * which must yield a usable matrix even when the named data is absent.
 */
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
      Json::parse(R"({"ignore": [["TransparentFX", "Ignore Raycast"], [9, 9], ["UI", "*"]]})"),
      "test");
  ASSERT_TRUE(m);
  EXPECT_FALSE(m->collides(layers::kTransparentFX, layers::kIgnoreRaycast));
  EXPECT_FALSE(m->collides(layers::kIgnoreRaycast, layers::kTransparentFX));
  EXPECT_FALSE(m->collides(9, 9));
  EXPECT_TRUE(m->collides(layers::kTransparentFX, 10));
  for (int l = 0; l < layers::kCount; ++l)
    EXPECT_FALSE(m->collides(layers::kUI, l)) << l;
  // maskOf holds one bit per layer that collides, so the bit of an ignored layer must be clear, in
  // agreement with collides.
  EXPECT_EQ(m->maskOf(layers::kTransparentFX) & layers::mask(layers::kIgnoreRaycast), 0u);
  // Numbers that are no layer collide with nothing, at either end of the range.
  EXPECT_FALSE(m->collides(-1, 0));
  EXPECT_FALSE(m->collides(0, 32));
}

TEST(LayerMatrix, MalformedDataIsRefusedWithAWarning) {
  eng::testing::LogCapture logs;
  // The last text holds 2^32 + 8: narrowed to 32 bits before the range check, it would pass for
  // layer 8.
  for (const char* text : {R"([])", R"({"ignore": 3})", R"({"ignore": [["UI"]]})",
                           R"({"ignore": [["UI", "Nowhere"]]})", R"({"ignore": [[0, 40]]})",
                           R"({"ignore": [[0, 4294967304]]})"}) {
    EXPECT_FALSE(LayerMatrix::fromJson(Json::parse(text), "test")) << text;
  }
  EXPECT_EQ(logs.count("layer matrix \"test\""), 6);
  EXPECT_TRUE(LayerMatrix::fromJson(Json::parse("{}"), "test")) << "no pairs: all collide";
}

TEST(LayerMatrix, TheGamesMatrixLoadsFromTheDataFolder) {
  eng::testing::LogCapture logs;
  const LayerMatrix m = LayerMatrix::load();
  EXPECT_FALSE(logs.contains("unavailable"));
  // The layer data names the game's layers; the engine knows them only from there.
  const int player = layers::byName("Player");
  const int monster = layers::byName("Monster");
  // A negative number means the name is unknown, so the test stops here before using it as a
  // layer.
  ASSERT_GE(player, 0);
  ASSERT_GE(monster, 0);
  EXPECT_FALSE(m.collides(layers::kUI, layers::kDefault));
  EXPECT_TRUE(m.collides(player, monster));
  EXPECT_TRUE(m.collides(monster, monster)) << "the line pushes itself";
  const LayerMatrix missing = LayerMatrix::load("physics/absent");
  EXPECT_TRUE(logs.contains("every layer collides with every other"));
  EXPECT_TRUE(missing.collides(layers::kUI, layers::kUI));
}

}  // namespace
