// The layer table: the engine's own layers, and the names a game's layer data adds.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Json.h"
#include "engine/core/LayerData.h"
#include "engine/core/LayerNames.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/testing/Harness.h"

namespace {

namespace layers = eng::layers;
using eng::Json;
using eng::LayerNames;

TEST(Layers, TheEnginesOwnAreNamedAndNumbered) {
  const LayerNames fresh;
  // Each name is looked up both ways in a fresh table, and by name in the shared one.
  for (const auto& [name, number] :
       {std::pair{"Default", layers::kDefault}, std::pair{"TransparentFX", layers::kTransparentFX},
        std::pair{"Ignore Raycast", layers::kIgnoreRaycast}, std::pair{"UI", layers::kUI}}) {
    EXPECT_EQ(fresh.byName(name), number) << name;
    EXPECT_EQ(fresh.name(number), name);
    EXPECT_EQ(layers::byName(name), number) << name;
  }
  // Only the fresh table is asked, since game data may have named these numbers in the shared one.
  for (int unnamed : {3, 4, 8, 31})
    EXPECT_EQ(fresh.name(unnamed), "") << unnamed;
  EXPECT_EQ(fresh.byName("Nope"), -1);
  // Unnamed layers report an empty name, yet looking up the empty name must not find one of them.
  EXPECT_EQ(fresh.byName(""), -1);
  EXPECT_EQ(layers::byName("Nope"), -1);
  EXPECT_EQ(layers::name(-1), "");
  // kCount is one past the last layer, so it has no name, just like -1.
  EXPECT_EQ(layers::name(layers::kCount), "");
  EXPECT_EQ(layers::mask(8), 1u << 8);
  // A number outside the table gives an empty mask; shifting a 32-bit value by 40 or by -1 would
  // be undefined.
  EXPECT_EQ(layers::mask(40), 0u);
  EXPECT_EQ(layers::mask(-1), 0u);
}

TEST(LayerNames, DataNamesTheOtherLayers) {
  eng::testing::LogCapture logs;
  LayerNames names;
  // The "ignore" key stands beside the names and adds none.
  names.add(Json::parse(R"({"layers": {"Hero": 8, "Enemy": 9, "Last": 31}, "ignore": []})"),
            "test");
  EXPECT_EQ(names.byName("Hero"), 8);
  EXPECT_EQ(names.name(9), "Enemy");
  EXPECT_EQ(names.byName("Last"), 31);
  EXPECT_EQ(names.byName("UI"), layers::kUI) << "the engine's own stay";
  EXPECT_TRUE(logs.lines().empty());

  // Data without names, or that is not an object, names nothing and is not this table's to
  // complain about (the collision matrix reads the same data).
  for (const char* text : {R"({"ignore": []})", "[]", "null"})
    names.add(Json::parse(text), "test");
  EXPECT_TRUE(logs.lines().empty());
}

TEST(LayerNames, BadEntriesAreSkippedWithAWarningAndTheOthersCount) {
  // `entry` is one key and value as JSON text, and `why` tells in a failure which case it was.
  struct Case {
    const char* entry;
    const char* why;
  };
  for (const Case& c : {
           Case{R"("Bad": 32)", "past the last layer"},
           Case{R"("Bad": -1)", "negative"},
           Case{R"("Bad": 8.5)", "not a whole number"},
           Case{R"("Bad": "8")", "a string"},
           Case{R"("Bad": null)", "no number"},
           Case{R"("Bad": 4294967304)", "would wrap round to 8"},
           Case{R"("": 8)", "empty name"},
           Case{R"("*": 8)", "the wildcard of the matrix"},
           Case{R"("UI": 8)", "the name of an engine layer"},
           Case{R"("Bad": 5)", "the number of an engine layer"},
       }) {
    // Captured anew for each case, so the single warning counted below belongs to this entry.
    eng::testing::LogCapture logs;
    LayerNames names;
    // The first case becomes {"layers": {"Bad": 32, "Good": 20}}: the valid entry comes after the
    // bad one and shows that reading goes on.
    names.add(Json::parse(std::string(R"({"layers": {)") + c.entry + R"(, "Good": 20}})"), "test");
    EXPECT_EQ(logs.count("layer data \"test\""), 1) << c.why;
    EXPECT_EQ(names.byName("Good"), 20) << c.why;
    EXPECT_EQ(names.byName("Bad"), -1) << c.why;
    // Layer 8 is where several of these would land if they were let through: 8.5 cut down, "8"
    // converted, or 4294967304, which is 2^32 + 8, wrapped round.
    EXPECT_EQ(names.name(8), "") << c.why;
    // Asked in both directions, as one case tries to move the name "UI" and another to rename its
    // number.
    EXPECT_EQ(names.name(layers::kUI), "UI") << c.why;
    EXPECT_EQ(names.byName("UI"), layers::kUI) << c.why;
  }

  eng::testing::LogCapture logs;
  LayerNames names;
  names.add(Json::parse(R"({"layers": {"First": 8, "Second": 8}})"), "test");
  EXPECT_EQ(names.name(8), "First") << "names go by key order; the second is refused";
  EXPECT_EQ(names.byName("Second"), -1);
  // An array of pairs in place of an object names nothing and adds one warning to that of the
  // refused duplicate, which makes two.
  names.add(Json::parse(R"({"layers": [["Hero", 8]]})"), "test");
  EXPECT_EQ(names.byName("Hero"), -1);
  EXPECT_EQ(logs.count("layer data \"test\""), 2);
}

TEST(LayerData, TheDataFolderNamesItsLayersCleanlyAndTheTableLearnsThem) {
  eng::testing::LogCapture logs;
  const auto json = eng::resources::loadJson(eng::LayerData::kResource);
  // Must stop the test on failure, because the value is dereferenced below.
  ASSERT_TRUE(json);
  LayerNames fromFile;
  fromFile.add(*json, "data");
  EXPECT_FALSE(logs.contains("layer data")) << "the shipped data has no bad entries";
  int gameLayers = 0;
  for (int l = 0; l < layers::kCount; ++l) {
    EXPECT_EQ(layers::name(l), fromFile.name(l)) << l;
    // Counts the layers that only the data names. Without such a layer the comparison above would
    // hold even if the shared table had never read the data.
    if (!fromFile.name(l).empty() && LayerNames().name(l).empty()) ++gameLayers;
  }
  EXPECT_GT(gameLayers, 0);
  EXPECT_EQ(eng::LayerData::instance().json(), *json) << "the matrix reads the same data";
}

}  // namespace
