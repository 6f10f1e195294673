// Procedural sprites: shapes, style colours, placeholders and the atlas.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/ArtLibrary.h"
#include "engine/render/FontLibrary.h"
#include "engine/testing/Harness.h"

namespace eng {
namespace {

const Json kStyle = Json::parse(R"({
  "pixelsPerUnit": 50,
  "outline": {"width": 4, "color": "ink"},
  "palette": {"ink": "#000000", "hero": "#3C8DFF"},
  "sizes": {"token": [40, 40]}
})");

TEST(ArtLibrary, DrawsShapesWithTheStyleOutlineAndPalette) {
  ArtLibrary art;
  art.loadDefinitions(kStyle, Json::parse(R"({
    "disc": {"size": "token", "shapes": [{"type": "circle", "radius": 0.45, "fill": "hero"}]},
    "ring": {"size": [40, 40], "shapes": [{"type": "circle", "radius": 0.45, "fill": "clear"}]},
    "bar": {"size": [40, 20], "pivot": [0, 0], "ppu": 20,
            "shapes": [{"type": "rect", "fill": "#FF0000", "outline": false}]}
  })"));
  const SpriteFrame* disc = art.find("disc");
  ASSERT_TRUE(disc);
  EXPECT_EQ(disc->width, 40);
  EXPECT_FLOAT_EQ(disc->pixelsPerUnit, 50);
  const Image px = art.pixels(*disc);
  EXPECT_EQ(px.pixel(20, 20), 0xFF3C8DFFu);    // the fill inside
  EXPECT_EQ(px.pixel(20, 3) & 0xFFFFFFu, 0u);  // the outline at the edge is ink
  EXPECT_GT(px.pixel(20, 3) >> 24, 200u);
  EXPECT_EQ(px.pixel(1, 1) >> 24, 0u);  // outside the circle: transparent
  const Image ring = art.pixels(*art.find("ring"));
  EXPECT_EQ(ring.pixel(20, 20) >> 24, 0u);  // a clear fill leaves it hollow
  EXPECT_GT(ring.pixel(20, 3) >> 24, 200u);
  const SpriteFrame* bar = art.find("bar");
  ASSERT_TRUE(bar);
  EXPECT_EQ(art.pixels(*bar).pixel(0, 0), 0xFFFF0000u);
  EXPECT_FLOAT_EQ(bar->worldSize().x, 2);
  EXPECT_FLOAT_EQ(art.alphaAt(*disc, 0.5f, 0.5f), 1);
  EXPECT_FLOAT_EQ(art.alphaAt(*disc, 0.01f, 0.01f), 0);
}

TEST(ArtLibrary, AMissingSpriteShowsThePlaceholderAndLogsOnce) {
  testing::LogCapture logs;
  ArtLibrary art;
  const SpriteFrame& a = art.frame("nothing_here");
  const SpriteFrame& b = art.frame("nothing_here");
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(a.name, ArtLibrary::kPlaceholder);
  EXPECT_EQ(logs.count("nothing_here"), 1);
  art.frame("also_missing");
  EXPECT_EQ(logs.count("has no drawing"), 2);
  // The placeholder is loud: magenta checks.
  const Image p = art.pixels(a);
  EXPECT_EQ(p.pixel(8, 8), 0xFFFF00FFu);
}

// Loading places every sprite; its pixels are drawn on its first look-up, and only its page
// changes then. has() draws nothing.
TEST(ArtLibrary, SpritesAreDrawnOnTheirFirstLookUp) {
  ArtLibrary art;
  art.loadDefinitions(kStyle, Json::parse(R"({
    "a": {"size": [40, 40], "shapes": [{"type": "rect", "fill": "#FF0000", "outline": false}]},
    "b": {"size": [30, 20], "shapes": [{"type": "rect", "fill": "#0000FF", "outline": false}]}
  })"));
  EXPECT_EQ(art.undrawnCount(), 2u);
  EXPECT_TRUE(art.has("a"));
  EXPECT_FALSE(art.has("c"));
  EXPECT_EQ(art.undrawnCount(), 2u);
  const int before = art.generation();
  const int pageBefore = art.pageGeneration(0);
  const SpriteFrame* b = art.find("b");
  ASSERT_TRUE(b);
  EXPECT_EQ(art.undrawnCount(), 1u);
  EXPECT_NE(art.generation(), before);
  EXPECT_NE(art.pageGeneration(0), pageBefore);
  EXPECT_EQ(art.pixels(*b).pixel(15, 10), 0xFF0000FFu);
  // Drawing a sprite leaves its neighbours' places as they were.
  const SpriteFrame* a = art.find("a");
  ASSERT_TRUE(a);
  EXPECT_EQ(art.pixels(*a).pixel(20, 20), 0xFFFF0000u);
  EXPECT_EQ(art.pixels(*b).pixel(15, 10), 0xFF0000FFu);
  const int drawn = art.generation();
  art.find("a");
  EXPECT_EQ(art.generation(), drawn) << "drawn once";
}

// The atlas holds the same pixels in the same places whatever order the sprites are first used
// in, so a picture never depends on what a run showed before.
TEST(ArtLibrary, TheAtlasDoesNotDependOnTheOrderOfFirstUse) {
  FontLibrary fonts;
  ArtLibrary forward(&fonts), backward(&fonts);
  ASSERT_TRUE(forward.loadFromData());
  ASSERT_TRUE(backward.loadFromData());
  std::vector<std::string> names = forward.names();
  ASSERT_GT(names.size(), 50u);
  for (const std::string& n : names)
    forward.find(n);
  for (auto it = names.rbegin(); it != names.rend(); ++it)
    backward.find(*it);
  ASSERT_EQ(forward.pages().size(), backward.pages().size());
  for (const std::string& n : names) {
    const SpriteFrame& f = *forward.find(n);
    const SpriteFrame& g = *backward.find(n);
    EXPECT_EQ(std::tie(f.page, f.x, f.y, f.width, f.height),
              std::tie(g.page, g.x, g.y, g.width, g.height))
        << n;
  }
  for (std::size_t p = 0; p < forward.pages().size(); ++p) {
    const Image& a = forward.pages()[p];
    const Image& b = backward.pages()[p];
    EXPECT_TRUE(std::equal(a.data(), a.data() + a.width() * a.height(), b.data())) << "page " << p;
  }
}

TEST(ArtLibrary, TheGameArtLoadsAndTellsItsKindsApart) {
  FontLibrary fonts;
  ArtLibrary art(&fonts);
  ASSERT_TRUE(art.loadFromData());
  for (const char* name : {"hero", "monster", "elite", "boss_T1", "boss_T5", "chest", "skull",
                           "skull_gold", "soul", "key", "button", "button_pressed",
                           "button_disabled", "panel", "particle_dot", "beam", "icon_sword"})
    EXPECT_TRUE(art.has(name)) << name;
  // Body colours differ between hero, monster, elite and boss.
  const auto body = [&](const char* n) {
    const SpriteFrame& f = art.frame(n);
    return art.pixels(f).color(f.width / 2, f.height * 45 / 100);
  };
  const Color hero = body("hero"), monster = body("monster"), elite = body("elite"),
              boss = body("boss_T1");
  EXPECT_GT(hero.b, hero.r);
  EXPECT_GT(monster.g, monster.r);
  EXPECT_GT(elite.r, elite.g);
  EXPECT_GT(elite.b, elite.g);
  EXPECT_GT(boss.r, boss.b + 0.3f);
  EXPECT_TRUE(art.frame("button").hasBorder());
}

}  // namespace
}  // namespace eng
