/*
 * Builds the pictures of the weapon-skill effects as JSON shape lists and hands them to the
 * world's art library. Small helpers make points, polygons, circles, lines and whole sprites;
 * SkillEffectArtDefinitions combines them into one object keyed by sprite name, and
 * LoadSkillEffectArt passes that object on. Shape coordinates are fractions of the picture with y
 * upwards, so (0.5, 0) is the middle of the bottom edge whatever the pixel size. The spirit names
 * are assembled from weapon type and bubble count, so a changed pattern must also change wherever
 * those sprites are asked for.
 */
#include "hero/skills/SkillEffectArt.h"

#include <string>

#include "engine/core/World.h"
#include "engine/render/ArtLibrary.h"

namespace hero {
namespace {

using eng::Json;

// A coordinate pair as a two-element array, used for shape points and pivots alike.
Json pt(float x, float y) {
  return Json::array({x, y});
}
// An outlined polygon carries no outline key; only `false` is written, for inner highlights that
// should blend into the shape beneath.
Json poly(std::initializer_list<std::pair<float, float>> points, const std::string& fill,
          bool outline = true) {
  Json pts = Json::array();
  for (const auto& p : points)
    pts.push_back(pt(p.first, p.second));
  Json s = {{"type", "polygon"}, {"points", pts}, {"fill", fill}};
  if (!outline) s["outline"] = false;
  return s;
}
// Circles are never outlined. Alpha is written only below 1, so an opaque circle has no alpha key.
Json circle(float x, float y, float r, const std::string& fill, float alpha = 1) {
  Json s = {
      {"type", "circle"}, {"center", pt(x, y)}, {"radius", r}, {"fill", fill}, {"outline", false}};
  if (alpha < 1) s["alpha"] = alpha;
  return s;
}
Json line(float x0, float y0, float x1, float y1, float width, const std::string& fill) {
  return {
      {"type", "line"}, {"from", pt(x0, y0)}, {"to", pt(x1, y1)}, {"width", width}, {"fill", fill}};
}
// `w` x `h` pixels (100 to a unit), held at `pivot`.
Json sprite(int w, int h, Json pivot, Json shapes) {
  return {
      {"size", Json::array({w, h})}, {"pivot", std::move(pivot)}, {"shapes", std::move(shapes)}};
}

// Follows the order of `kinds` below: 0 sword, 1 spear, 2 claw. Any other number also gets the
// claw's colour.
const char* tone(int type) {
  return type == 0 ? "soul" : type == 1 ? "gold" : "soul_red";
}

}  // namespace

// Yields 45 entries: 30 spirit parts (for each of 3 weapon types, 3 body parts at 3 bubble counts
// plus 1 weapon), 12 single pictures and 3 god strikes.
Json SkillEffectArtDefinitions() {
  Json d = Json::object();
  // Spirit parts: a ghostly body whose crest grows with the bubbles.
  const char* kinds[] = {"sword", "spear", "claw"};
  for (int t = 0; t < 3; ++t) {
    // Names come out as "skill_spirit_spear_chest_2" or, for the weapon,
    // "skill_spirit_spear_weapon".
    const std::string base = std::string("skill_spirit_") + kinds[t] + "_";
    for (int b = 1; b <= 3; ++b) {
      const std::string n = std::to_string(b);
      // One bubble puts the crest's tip at 0.8 + 0.1 = 0.9, two bubbles at 1.0.
      const float crest = 0.1f * static_cast<float>(b);
      d[base + "head_" + n] =
          sprite(50, 50, pt(0.5f, 0.5f),
                 Json::array({circle(0.5f, 0.45f, 0.36f, "white", 0.8f),
                              poly({{0.3f, 0.75f}, {0.5f, 0.8f + crest}, {0.7f, 0.75f}}, tone(t)),
                              circle(0.38f, 0.48f, 0.06f, tone(t)),
                              circle(0.62f, 0.48f, 0.06f, tone(t))}));
      // The glow in the chest grows too: radius 0.12, 0.16 and 0.20 for one, two and three
      // bubbles.
      d[base + "chest_" + n] = sprite(
          60, 50, pt(0.5f, 0.5f),
          Json::array({poly({{0.1f, 0.9f}, {0.9f, 0.9f}, {0.75f, 0.1f}, {0.25f, 0.1f}}, "white"),
                       circle(0.5f, 0.55f, 0.08f + 0.04f * static_cast<float>(b), tone(t))}));
      // Drawn the same for each bubble count; the number stays in the name so that the three body
      // parts share one pattern.
      d[base + "belly_" + n] =
          sprite(50, 50, pt(0.5f, 0.5f),
                 Json::array({poly({{0.2f, 0.9f}, {0.8f, 0.9f}, {0.5f, 0.05f}}, "white", false),
                              circle(0.5f, 0.7f, 0.1f, tone(t), 0.7f)}));
    }
    // One weapon per type, set outside the bubble loop because its picture does not depend on the
    // count. The pivot lies at the grip: the sword's at 0.15, just under the guard at 0.2.
    d[base + "weapon"] =
        t == 0
            ? sprite(
                  24, 80, pt(0.5f, 0.15f),
                  Json::array(
                      {poly({{0.5f, 1}, {0.8f, 0.85f}, {0.8f, 0.25f}, {0.2f, 0.25f}, {0.2f, 0.85f}},
                            "steel"),
                       line(0.05f, 0.2f, 0.95f, 0.2f, 0.12f, "gold")}))
        : t == 1 ? sprite(24, 100, pt(0.5f, 0.2f),
                          Json::array({line(0.5f, 0, 0.5f, 0.75f, 0.2f, "wood"),
                                       poly({{0.5f, 1}, {0.9f, 0.75f}, {0.1f, 0.75f}}, "steel")}))
                 : sprite(40, 50, pt(0.5f, 0.2f),
                          Json::array({poly({{0.1f, 0.3f}, {0.3f, 0.3f}, {0.25f, 1}}, "steel"),
                                       poly({{0.4f, 0.3f}, {0.6f, 0.3f}, {0.5f, 1}}, "steel"),
                                       poly({{0.7f, 0.3f}, {0.9f, 0.3f}, {0.75f, 1}}, "steel")}));
  }
  d["skill_spirit_spawn"] = sprite(80, 80, pt(0.5f, 0.5f),
                                   Json::array({circle(0.5f, 0.5f, 0.48f, "soul", 0.5f),
                                                circle(0.5f, 0.5f, 0.3f, "white", 0.6f)}));
  // Actives.
  d["skill_wave"] = sprite(
      50, 130, pt(0.5f, 0.02f),
      Json::array(
          {poly({{0.1f, 0}, {0.9f, 0.5f}, {0.1f, 1}, {0.45f, 0.5f}}, "soul"),
           poly({{0.3f, 0.15f}, {0.8f, 0.5f}, {0.3f, 0.85f}, {0.55f, 0.5f}}, "white", false)}));
  // Point down: the tip is at y 0 and the pivot at 0.02, so the sprite's position is where the tip
  // stands.
  d["skill_summon_sword"] = sprite(
      40, 150, pt(0.5f, 0.02f),
      Json::array(
          {poly({{0.5f, 0}, {0.8f, 0.2f}, {0.8f, 0.75f}, {0.2f, 0.75f}, {0.2f, 0.2f}}, "steel"),
           line(0.02f, 0.76f, 0.98f, 0.76f, 0.1f, "gold"),
           line(0.5f, 0.78f, 0.5f, 0.98f, 0.18f, "wood_dark")}));
  d["skill_thorn"] =
      sprite(50, 70, pt(0.5f, 0.02f),
             Json::array({poly({{0.1f, 0}, {0.5f, 1}, {0.9f, 0}}, "bone"),
                          poly({{0.35f, 0}, {0.5f, 0.6f}, {0.65f, 0}}, "bone_dark", false)}));
  d["skill_flash"] = sprite(
      400, 120, pt(0.5f, 0.3f),
      Json::array({circle(0.5f, 0.5f, 0.5f, "gold", 0.5f),
                   poly({{0, 0.5f}, {0.5f, 0.7f}, {1, 0.5f}, {0.5f, 0.3f}}, "white", false)}));
  // Three parallel strokes, each the one before shifted by 0.2 to the right and 0.05 up.
  d["skill_rake"] = sprite(200, 200, pt(0.5f, 0.3f),
                           Json::array({line(0.15f, 0.85f, 0.55f, 0.1f, 0.06f, "soul_red"),
                                        line(0.35f, 0.9f, 0.75f, 0.15f, 0.06f, "soul_red"),
                                        line(0.55f, 0.95f, 0.95f, 0.2f, 0.06f, "soul_red")}));
  d["skill_storm"] = sprite(240, 240, pt(0.5f, 0.3f),
                            Json::array({circle(0.5f, 0.5f, 0.48f, "soul_red", 0.35f),
                                         line(0.1f, 0.2f, 0.9f, 0.8f, 0.04f, "white"),
                                         line(0.1f, 0.8f, 0.9f, 0.2f, 0.04f, "white")}));
  // Epic and god skills.
  d["skill_beam"] =
      sprite(64, 16, pt(0.5f, 0.5f),
             Json::array({poly({{0, 0.1f}, {1, 0.1f}, {1, 0.9f}, {0, 0.9f}}, "soul_red", false),
                          poly({{0, 0.35f}, {1, 0.35f}, {1, 0.65f}, {0, 0.65f}}, "white", false)}));
  // Largest circle first, so that the smaller, brighter ones lie on top of it.
  d["skill_flare"] =
      sprite(100, 100, pt(0.5f, 0.5f),
             Json::array({circle(0.5f, 0.5f, 0.48f, "soul_red", 0.6f),
                          circle(0.5f, 0.5f, 0.28f, "gold"), circle(0.5f, 0.5f, 0.14f, "white")}));
  // 0.6 x 3 units. The bolt's lower point is at y 0, beside the pivot, so the sprite stands on the
  // place it strikes.
  d["skill_thunder"] = sprite(60, 300, pt(0.5f, 0.02f),
                              Json::array({poly({{0.6f, 1},
                                                 {0.2f, 0.55f},
                                                 {0.5f, 0.55f},
                                                 {0.3f, 0},
                                                 {0.85f, 0.5f},
                                                 {0.55f, 0.5f},
                                                 {0.8f, 1}},
                                                "gold")}));
  // With the pivot at 0.2 the fist reaches out to the right of its position: 0.8 of 1.8 units, or
  // 1.44.
  d["skill_fist"] =
      sprite(180, 110, pt(0.2f, 0.5f),
             Json::array({poly({{0, 0.3f}, {0.55f, 0.3f}, {0.55f, 0.7f}, {0, 0.7f}}, "skin"),
                          circle(0.72f, 0.5f, 0.26f, "skin"),
                          line(0.62f, 0.62f, 0.9f, 0.62f, 0.05f, "outline")}));
  d["skill_thrown_spear"] =
      sprite(20, 160, pt(0.5f, 0.02f),
             Json::array({line(0.5f, 0.25f, 0.5f, 1, 0.25f, "wood"),
                          poly({{0.5f, 0}, {0.95f, 0.28f}, {0.05f, 0.28f}}, "steel")}));
  // The index picks the colour and ends the name: "skill_god_strike_1" is the "soul" one.
  const char* god[] = {"gold", "soul", "white"};
  for (int i = 0; i < 3; ++i)
    d["skill_god_strike_" + std::to_string(i)] =
        sprite(120, 320, pt(0.5f, 0.02f),
               Json::array({poly({{0.35f, 1}, {0.65f, 1}, {0.58f, 0}, {0.42f, 0}}, god[i]),
                            circle(0.5f, 0.05f, 0.4f, god[i], 0.6f)}));
  return d;
}

void LoadSkillEffectArt(eng::World& world) {
  eng::ArtLibrary* art = world.service<eng::ArtLibrary>();
  // "skill_wave" stands for the whole set: once the library has it, later calls add nothing. If
  // that entry is renamed, this test must follow, or each call loads everything again.
  if (!art || art->has("skill_wave")) return;
  art->loadDefinitions(Json::object(), SkillEffectArtDefinitions());
}

}  // namespace hero
