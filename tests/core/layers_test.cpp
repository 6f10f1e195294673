// The game's layers come from its layer data with the numbers the saved scenes and the
// collision pairs were made with.
#include <gtest/gtest.h>

#include <string_view>

#include "core/Layers.h"
#include "engine/core/Layers.h"

namespace {

TEST(GameLayers, ResolveByNameToTheirFixedNumbers) {
  struct Case {
    std::string_view name;
    int (*layer)();
    int number;
  };
  for (const Case& c :
       {Case{"Player", core::layers::player, 8}, Case{"Monster", core::layers::monster, 9},
        Case{"Named", core::layers::named, 10}, Case{"Floor", core::layers::floor, 11},
        Case{"Wall", core::layers::wall, 12}, Case{"Ragdoll", core::layers::ragdoll, 13},
        Case{"Shield", core::layers::shield, 14}}) {
    EXPECT_EQ(c.layer(), c.number) << c.name;
    EXPECT_EQ(eng::layers::byName(c.name), c.number) << c.name;
    EXPECT_EQ(eng::layers::name(c.number), c.name);
  }
}

}  // namespace
