/*
 * Describes the hero's sprites as JSON shape lists and hands them to the art library. Small
 * helpers make single shapes, the item builders stack these from back to front into a sprite with
 * a size and a pivot, and HeroArtDefinitions files the results by name. Coordinates are fractions
 * of the sprite's box, with y growing upward. The order inside HeroArtDefinitions matters, because
 * icons are copied from the entries that exist at that moment. LoadHeroArt puts the set into a
 * library that does not have it yet.
 */
#include "hero/HeroArt.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/core/World.h"
#include "engine/render/ArtLibrary.h"
#include "hero/Pet.h"

namespace hero {
namespace {

using eng::Json;

// Tiers run from 0 to 4. The weapon builders add or recolour parts up to tier 4 and also let the
// tier widen or lengthen the blade, so a higher tier would bring no new parts and push the shapes
// towards the edge of the box.
constexpr int kTiers = 5;
constexpr int kCards = 12;  // shield and armour cards of the catalogues
// The position in this list is the grade number given to gradeTone, and the text becomes the end
// of the sprite's name. Reordering changes the colours behind the names; renaming an entry changes
// the names themselves.
constexpr std::array<std::string_view, 4> kGrades = {"normal", "unique", "legendary", "hell"};

struct Tone {
  std::string light, dark;
};

// Colours by grade: NORMAL steel, UNIQUE blue, LEGENDARY gold, HELL red, EPIC violet, GOD white.
Tone gradeTone(int grade) {
  switch (grade) {
    case 0:
      return {"steel", "steel_dark"};
    case 1:
      return {"soul", "soul_dark"};
    case 2:
      return {"gold", "gold_dark"};
    case 3:
      return {"soul_red", "soul_red_dark"};
    case 4:
      return {"elite", "elite_dark"};
    // Grade 5, used for the god weapons, lands here, and so does any number without a case.
    default:
      return {"white", "gold"};
  }
}

// A hue for card `num` of a grade, as "#RRGGBB": the grade's base hue, shifted by the number.
std::string cardColor(int grade, int num, float lightness) {
  // Holds grades 0 to 3 only and is read without a range check; cardGrade keeps to that range.
  static constexpr std::array<float, 4> kHue = {210, 195, 45, 355};
  // Each card number turns the hue by 23 degrees, so neighbours within a grade differ, and fmod
  // brings the sum back below 360. Card 11 of grade 3 gives 355 + 253 = 608, which wraps to 248.
  const float h = std::fmod(kHue[static_cast<std::size_t>(grade)] + 23.0f * num, 360.0f);
  const float s = grade == 0 ? 0.25f : 0.7f;
  // Converts hue, saturation and lightness to RGB: c is the strongest channel, x the second one,
  // and m lifts all three to the wanted lightness. Card 0 of grade 0 at lightness 0.6 has h 210
  // and s 0.25, so c is 0.2, x is 0.1 and m is 0.5; the colour is about (0.5, 0.6, 0.7).
  const float c = (1 - std::fabs(2 * lightness - 1)) * s;
  const float x = c * (1 - std::fabs(std::fmod(h / 60, 2.0f) - 1));
  const float m = lightness - c / 2;
  float r = 0, g = 0, b = 0;
  if (h < 60) {
    r = c, g = x;
  } else if (h < 120) {
    r = x, g = c;
  } else if (h < 180) {
    g = c, b = x;
  } else if (h < 240) {
    g = x, b = c;
  } else if (h < 300) {
    r = x, b = c;
  } else {
    r = c, b = x;
  }
  // Exactly enough for "#", six hex digits and the closing zero. This relies on every channel
  // staying within 0 to 1, so that each one prints as two digits.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>((r + m) * 255),
                static_cast<int>((g + m) * 255), static_cast<int>((b + m) * 255));
  return text;
}

Json pt(float x, float y) {
  return Json::array({x, y});
}

Json polygon(std::initializer_list<std::pair<float, float>> points, const std::string& fill,
             const std::string& gradient = "") {
  Json pts = Json::array();
  for (const auto& [x, y] : points)
    pts.push_back(pt(x, y));
  Json s = {{"type", "polygon"}, {"points", pts}, {"fill", fill}};
  if (!gradient.empty()) s["gradient"] = gradient;
  return s;
}

Json roundrect(float x, float y, float w, float h, const std::string& fill, float radius = -1,
               const std::string& gradient = "") {
  Json s = {{"type", "roundrect"}, {"rect", Json::array({x, y, w, h})}, {"fill", fill}};
  // A negative radius leaves the key out, so the corner is up to whoever reads the definition; 0
  // is a real value and is written.
  if (radius >= 0) s["radius"] = radius;
  if (!gradient.empty()) s["gradient"] = gradient;
  return s;
}

Json circle(float x, float y, float r, const std::string& fill, bool outline = true) {
  Json s = {{"type", "circle"}, {"center", pt(x, y)}, {"radius", r}, {"fill", fill}};
  // The key is written only to switch the outline off; a shape without it says nothing about
  // outlines.
  if (!outline) s["outline"] = false;
  return s;
}

Json line(float x0, float y0, float x1, float y1, float width, const std::string& fill) {
  return {
      {"type", "line"}, {"from", pt(x0, y0)}, {"to", pt(x1, y1)}, {"width", width}, {"fill", fill}};
}

Json sprite(const std::string& size, Json pivot, Json shapes) {
  return {{"size", size}, {"pivot", std::move(pivot)}, {"shapes", std::move(shapes)}};
}

// --- Weapons (size "weapon", held at the grip near the bottom) --------------------------------

Json sword(const Tone& t, int tier) {
  // Grows from 0.18 at tier 0 to 0.30 at tier 4, where the blade spans 0.2 to 0.8 and still stays
  // narrower than the guard, which spans 0.05 to 0.95.
  const float w = 0.18f + 0.03f * tier;  // half the blade's width
  Json shapes = Json::array();
  shapes.push_back(polygon(
      {{0.5f, 0.99f}, {0.5f + w, 0.84f}, {0.5f + w, 0.3f}, {0.5f - w, 0.3f}, {0.5f - w, 0.84f}},
      t.light, t.dark));
  if (tier >= 1) shapes.push_back(line(0.5f, 0.34f, 0.5f, 0.86f, 0.05f, t.dark));
  shapes.push_back(roundrect(0.05f, 0.22f, 0.9f, 0.08f, tier >= 3 ? "gold" : "steel_dark", 0.5f));
  // The gem appears at tier 2 and turns red at tier 4; the guard below it turns gold in between,
  // at tier 3.
  if (tier >= 2) shapes.push_back(circle(0.5f, 0.26f, 0.09f, tier >= 4 ? "soul_red" : "soul"));
  shapes.push_back(roundrect(0.36f, 0.02f, 0.28f, 0.22f, "wood_dark", 0.3f));
  // The pivot lies inside the grip, which spans 0.02 to 0.24 in height, so the sword turns about
  // the hand.
  return sprite("weapon", pt(0.5f, 0.12f), shapes);
}

Json spear(const Tone& t, int tier) {
  // Half the head's width: 0.26 at tier 0 and 0.42 at tier 4, where the head spans 0.08 to 0.92 of
  // the box.
  const float head = 0.26f + 0.04f * tier;
  Json shapes = Json::array();
  // The shaft comes first and reaches up to 0.72, past the head's lowest point at 0.64, so the
  // head covers the joint.
  shapes.push_back(roundrect(0.42f, 0.0f, 0.16f, 0.72f, "wood", 0.5f));
  if (tier >= 1) shapes.push_back(roundrect(0.38f, 0.62f, 0.24f, 0.06f, t.dark, 0.5f));
  shapes.push_back(polygon(
      {{0.5f, 0.99f}, {0.5f + head, 0.72f}, {0.5f, 0.64f}, {0.5f - head, 0.72f}}, t.light, t.dark));
  if (tier >= 3) shapes.push_back(circle(0.5f, 0.76f, 0.08f, tier >= 4 ? "soul_red" : "gold"));
  return sprite("weapon", pt(0.5f, 0.2f), shapes);
}

Json claw(const Tone& t, int tier) {
  Json shapes = Json::array();
  shapes.push_back(roundrect(0.2f, 0.0f, 0.6f, 0.3f, "steel_dark", 0.4f));
  const int blades = tier >= 2 ? 4 : 3;
  for (int i = 0; i < blades; ++i) {
    // Spreads the blades evenly from 0.22 to 0.78: three stand at 0.22, 0.5 and 0.78, four at
    // about 0.22, 0.41, 0.59 and 0.78. With 3 or 4 blades the divisor is never zero.
    const float x = 0.22f + 0.56f * static_cast<float>(i) / static_cast<float>(blades - 1);
    // The tips rise from 0.8 at tier 0 to 0.96 at tier 4, just inside the box.
    const float tip = 0.8f + 0.04f * tier;
    shapes.push_back(
        polygon({{x - 0.07f, 0.28f}, {x + 0.07f, 0.28f}, {x + 0.1f, tip}}, t.light, t.dark));
  }
  if (tier >= 3) shapes.push_back(circle(0.5f, 0.15f, 0.1f, tier >= 4 ? "soul_red" : "gold"));
  return sprite("weapon", pt(0.5f, 0.12f), shapes);
}

// --- Shields and armour (size "part") -----------------------------------------------------------

int cardGrade(int num) {
  // Cards 0 to 4 are grade 0, 5 to 7 grade 1, 8 to 10 grade 2, and from 11 on grade 3. The result
  // is a valid index for the hue table in cardColor.
  return num < 5 ? 0 : (num < 8 ? 1 : (num < 11 ? 2 : 3));
}

Json shield(int num) {
  const int g = cardGrade(num);
  // Both colours share one hue and differ only in lightness, so the rim reads as the shaded edge
  // of the face.
  const std::string face = cardColor(g, num, 0.6f), rim = cardColor(g, num, 0.35f);
  Json shapes = Json::array();
  shapes.push_back(polygon(
      {{0.15f, 0.88f}, {0.85f, 0.88f}, {0.85f, 0.45f}, {0.5f, 0.06f}, {0.15f, 0.45f}}, face, rim));
  shapes.push_back(polygon({{0.5f, 0.76f}, {0.63f, 0.5f}, {0.5f, 0.24f}, {0.37f, 0.5f}},
                           g >= 2 ? "gold" : "white"));
  if (g >= 3) shapes.push_back(circle(0.5f, 0.5f, 0.08f, "soul_red"));
  return sprite("part", pt(0.5f, 0.5f), shapes);
}

Json armorHead(int num) {
  const int g = cardGrade(num);
  const std::string metal = cardColor(g, num, 0.62f), dark = cardColor(g, num, 0.36f);
  Json shapes = Json::array();
  shapes.push_back(circle(0.5f, 0.45f, 0.36f, "skin"));
  shapes.push_back(polygon({{0.12f, 0.5f},
                            {0.2f, 0.86f},
                            {0.5f, 0.98f},
                            {0.8f, 0.86f},
                            {0.88f, 0.5f},
                            {0.7f, 0.6f},
                            {0.3f, 0.6f}},
                           metal, dark));
  // The single eye sits right of the middle, so the head looks to the right.
  shapes.push_back(circle(0.62f, 0.42f, 0.055f, "outline", false));
  // Grade 1 adds the plume and grade 2 the jewel; a grade 3 helmet has the same parts as grade 2
  // and differs by colour only.
  if (g >= 1) shapes.push_back(polygon({{0.45f, 0.95f}, {0.5f, 1.0f}, {0.7f, 0.96f}}, "bad"));
  if (g >= 2) shapes.push_back(circle(0.5f, 0.82f, 0.06f, "gold"));
  return sprite("part", pt(0.5f, 0.2f), shapes);
}

Json armorBody(int num) {
  const int g = cardGrade(num);
  const std::string metal = cardColor(g, num, 0.58f), dark = cardColor(g, num, 0.32f);
  Json shapes = Json::array();
  // The radius of -1 is passed only to reach the gradient argument; it keeps the radius key out of
  // the shape.
  shapes.push_back(roundrect(0.18f, 0.08f, 0.64f, 0.84f, metal, -1, dark));
  shapes.push_back(roundrect(0.18f, 0.14f, 0.64f, 0.1f, "wood_dark", 0.3f));
  if (g >= 1) shapes.push_back(roundrect(0.1f, 0.66f, 0.22f, 0.26f, dark, 0.5f));
  if (g >= 2) shapes.push_back(circle(0.5f, 0.55f, 0.09f, "gold"));
  return sprite("part", pt(0.5f, 0.5f), shapes);
}

Json armorLeg(int num) {
  const int g = cardGrade(num);
  Json shapes = Json::array();
  shapes.push_back(roundrect(0.3f, 0.2f, 0.4f, 0.78f, cardColor(g, num, 0.4f), 0.3f));
  shapes.push_back(roundrect(0.24f, 0.02f, 0.56f, 0.22f, "wood_dark", 0.4f));
  // The pivot is near the top, so the leg swings from the hip. The body's pivot is its centre, the
  // head's is low, near the neck.
  return sprite("part", pt(0.5f, 0.95f), shapes);
}

// --- Effects and the demon look ---------------------------------------------------------------

Json slash(const std::string& light) {
  Json shapes = Json::array();
  shapes.push_back(polygon(
      {{0.05f, 0.15f}, {0.45f, 0.6f}, {0.98f, 0.95f}, {0.6f, 0.55f}, {0.15f, 0.1f}}, light));
  // polygon() has no outline or alpha parameter, so both are set on the shape just pushed.
  shapes.back()["outline"] = false;
  shapes.back()["alpha"] = 0.9f;
  return sprite("icon", pt(0.5f, 0.5f), shapes);
}

Json demonPart(const std::string& size, Json pivot, Json shapes) {
  return sprite(size, std::move(pivot), std::move(shapes));
}

}  // namespace

Json HeroArtDefinitions() {
  Json d = Json::object();
  // A name used twice silently replaces the earlier definition, so names must stay unique.
  const auto add = [&d](const std::string& name, Json def) { d[name] = std::move(def); };

  // Makes 5 tiers x 4 grades x 3 weapon types = 60 sprites, with names such as "sword_t0_normal".
  for (int tier = 0; tier < kTiers; ++tier)
    for (int g = 0; g < static_cast<int>(kGrades.size()); ++g) {
      const std::string suffix = "_t" + std::to_string(tier) + "_" + std::string(kGrades[g]);
      const Tone t = gradeTone(g);
      add("sword" + suffix, sword(t, tier));
      add("spear" + suffix, spear(t, tier));
      add("claw" + suffix, claw(t, tier));
    }
  // Epic weapons exist as swords only and have no grade in their name: "epic_t0" to "epic_t4".
  for (int tier = 0; tier < kTiers; ++tier)
    add("epic_t" + std::to_string(tier), sword(gradeTone(4), tier));
  // The god weapons are drawn at tier 4, so they carry every part the builders can add.
  add("god_sword", sword(gradeTone(5), 4));
  add("god_spear", spear(gradeTone(5), 4));
  add("god_claw", claw(gradeTone(5), 4));

  for (int n = 0; n < kCards; ++n) {
    const std::string num = std::to_string(n);
    add("shield_" + num, shield(n));
    add("armor_" + num + "_head", armorHead(n));
    add("armor_" + num + "_body", armorBody(n));
    add("armor_" + num + "_leg", armorLeg(n));
  }

  // Icons draw like the items they stand for.
  Json icons = Json::object();
  // Icons are gathered in a separate object, because adding to d inside this loop would change the
  // map being walked and could give icons their own icons. Names that start with "armor_" are
  // skipped: an armour card has three parts but gets one icon, made from its body below.
  for (auto it = d.begin(); it != d.end(); ++it)
    if (it.key().rfind("armor_", 0) != 0) icons[it.key() + "_icon"] = it.value();
  for (int n = 0; n < kCards; ++n)
    icons["armor_" + std::to_string(n) + "_icon"] = d["armor_" + std::to_string(n) + "_body"];
  // Merging must come after the items and before the effects that follow, which are not meant to
  // have icons. At this point it adds 80 icons for weapons and shields and 12 for armour.
  d.update(icons);

  add("hero_demon_head",
      demonPart("part", pt(0.5f, 0.2f),
                Json::array({circle(0.5f, 0.45f, 0.36f, "boss_dark"),
                             polygon({{0.2f, 0.7f}, {0.1f, 1.0f}, {0.35f, 0.78f}}, "horn"),
                             polygon({{0.8f, 0.7f}, {0.9f, 1.0f}, {0.65f, 0.78f}}, "horn"),
                             circle(0.62f, 0.45f, 0.07f, "eye", false)})));
  add("hero_demon_body",
      demonPart("part", pt(0.5f, 0.5f),
                Json::array({roundrect(0.16f, 0.06f, 0.68f, 0.88f, "boss", -1, "boss_dark"),
                             line(0.3f, 0.3f, 0.7f, 0.75f, 0.05f, "soul_red")})));
  add("hero_demon_leg",
      demonPart("part", pt(0.5f, 0.95f),
                Json::array({roundrect(0.3f, 0.05f, 0.4f, 0.9f, "boss_dark", 0.3f)})));
  add("hero_demon_shield",
      demonPart(
          "part", pt(0.5f, 0.5f),
          Json::array(
              {polygon(
                   {{0.15f, 0.88f}, {0.85f, 0.88f}, {0.85f, 0.45f}, {0.5f, 0.06f}, {0.15f, 0.45f}},
                   "boss_dark", "outline"),
               circle(0.5f, 0.52f, 0.14f, "soul_red")})));
  // The demon's weapons reuse the ordinary builders at tier 4 with a tone of their own, so a
  // change to those shapes shows here too.
  add("hero_demon_sword", sword({"soul_red", "boss_dark"}, 4));
  add("hero_demon_spear", spear({"soul_red", "boss_dark"}, 4));
  add("hero_demon_claw", claw({"soul_red", "boss_dark"}, 4));

  add("hero_slash", slash("white"));
  add("hero_slash_critical", slash("gold"));
  // The pivot sits near the blunt left end, so turning or stretching the stab keeps its base in
  // place and moves the point.
  add("hero_stab",
      sprite("beam", pt(0.1f, 0.5f),
             Json::array({polygon({{0.0f, 0.4f}, {1.0f, 0.5f}, {0.0f, 0.6f}}, "white")})));
  add("hero_claw_scratch", sprite("icon", pt(0.5f, 0.5f),
                                  Json::array({line(0.2f, 0.9f, 0.5f, 0.1f, 0.06f, "white"),
                                               line(0.4f, 0.95f, 0.7f, 0.15f, 0.06f, "white"),
                                               line(0.6f, 0.9f, 0.9f, 0.2f, 0.06f, "white")})));
  add("hero_guard_flash", sprite("icon", pt(0.5f, 0.5f),
                                 Json::array({circle(0.5f, 0.5f, 0.45f, "soul", false),
                                              circle(0.5f, 0.5f, 0.3f, "white", false)})));
  // The shape helpers take no alpha, so it is set afterwards by index: 0 is the large outer
  // circle. Reordering the shapes above would make another one translucent; the same holds for the
  // other alpha lines below.
  d["hero_guard_flash"]["shapes"][0]["alpha"] = 0.5f;
  add("hero_skill_start",
      sprite("icon", pt(0.5f, 0.5f), Json::array({circle(0.5f, 0.5f, 0.46f, "gold", false)})));
  d["hero_skill_start"]["shapes"][0]["alpha"] = 0.45f;
  // With the pivot at the foot of the box, the shield stands on the point where it is placed; its
  // glow uses the same size and pivot so that the two line up.
  add("hero_shield_skill",
      sprite("elite", pt(0.5f, 0.02f),
             Json::array({roundrect(0.1f, 0.02f, 0.8f, 0.96f, "soul", 0.5f, "soul_dark")})));
  d["hero_shield_skill"]["shapes"][0]["alpha"] = 0.6f;
  // The summoned shield's glow, drawn behind it.
  add("hero_shield_glow", sprite("elite", pt(0.5f, 0.02f),
                                 Json::array({circle(0.5f, 0.5f, 0.48f, "soul", false),
                                              circle(0.5f, 0.5f, 0.34f, "white", false)})));
  d["hero_shield_glow"]["shapes"][0]["alpha"] = 0.35f;
  d["hero_shield_glow"]["shapes"][1]["alpha"] = 0.25f;
  // The summoned demon: a horned shadow with burning eyes.
  add("hero_summon_demon",
      demonPart("elite", pt(0.5f, 0.02f),
                Json::array({polygon({{0.2f, 0.02f},
                                      {0.8f, 0.02f},
                                      {0.9f, 0.6f},
                                      {0.75f, 0.98f},
                                      {0.6f, 0.75f},
                                      {0.4f, 0.75f},
                                      {0.25f, 0.98f},
                                      {0.1f, 0.6f}},
                                     "boss_dark", "outline"),
                             circle(0.38f, 0.58f, 0.06f, "soul_red", false),
                             circle(0.62f, 0.58f, 0.06f, "soul_red", false)})));
  // Flashes of the skills and of the demon form.
  add("hero_red_bomb", sprite("icon", pt(0.5f, 0.5f),
                              Json::array({circle(0.5f, 0.5f, 0.46f, "soul_red", false),
                                           circle(0.5f, 0.5f, 0.25f, "gold", false)})));
  add("hero_ability_flash",
      sprite("icon", pt(0.5f, 0.5f), Json::array({circle(0.5f, 0.5f, 0.46f, "white", false)})));
  d["hero_ability_flash"]["shapes"][0]["alpha"] = 0.5f;
  add("hero_rebirth", sprite("icon", pt(0.5f, 0.5f),
                             Json::array({circle(0.5f, 0.5f, 0.46f, "gold", false),
                                          circle(0.5f, 0.5f, 0.3f, "white", false)})));
  add("hero_demon_burst", sprite("icon", pt(0.5f, 0.5f),
                                 Json::array({circle(0.5f, 0.5f, 0.46f, "boss_dark", false),
                                              circle(0.5f, 0.5f, 0.3f, "soul_red", false)})));
  const char* const cups[] = {"steel", "gold", "soul_red", "soul", "boss_dark"};
  // The position in cups is the trophy's number, and the bound must match the length of that list.
  for (int i = 0; i < 5; ++i) {
    const std::string cup = cups[i];
    add("trophy_" + std::to_string(i),
        sprite(
            "loot", pt(0.5f, 0.5f),
            Json::array({polygon({{0.2f, 0.9f}, {0.8f, 0.9f}, {0.65f, 0.45f}, {0.35f, 0.45f}}, cup),
                         roundrect(0.4f, 0.2f, 0.2f, 0.26f, cup),
                         roundrect(0.25f, 0.05f, 0.5f, 0.16f, "wood_dark")})));
  }
  // The pets: a floating body with eyes, one colour each; pet 4's lightning. Pet 5, the key
  // pack's, carries a golden key.
  const char* const petColours[] = {"steel", "wood", "soul_red", "boss_dark", "gold", "soul"};
  // The pet's number picks its colour, so petColours needs at least Pet::kHeroPetCount entries.
  for (int i = 0; i < Pet::kHeroPetCount; ++i) {
    Json shapes = Json::array(
        {circle(0.5f, 0.55f, 0.36f, petColours[i], false),
         circle(0.38f, 0.6f, 0.08f, "white", false), circle(0.62f, 0.6f, 0.08f, "white", false),
         polygon({{0.3f, 0.25f}, {0.5f, 0.05f}, {0.7f, 0.25f}}, petColours[i])});
    // The key is pushed after the body so that it lies in front: a ring, a shaft below it and one
    // tooth on the right.
    if (i == Pet::kKeyPet) {
      shapes.push_back(circle(0.5f, 0.36f, 0.08f, "gold", false));
      shapes.push_back(roundrect(0.47f, 0.1f, 0.06f, 0.22f, "gold"));
      shapes.push_back(roundrect(0.53f, 0.12f, 0.07f, 0.04f, "gold"));
    }
    add("pet_" + std::to_string(i), sprite("icon", pt(0.5f, 0.5f), std::move(shapes)));
  }
  // The pivot is at the bottom edge, so the bolt rises from the point where it is placed.
  add("pet_lightning",
      sprite("loot", pt(0.5f, 0.0f),
             Json::array({polygon(
                 {{0.55f, 1}, {0.3f, 0.5f}, {0.5f, 0.5f}, {0.4f, 0}, {0.7f, 0.6f}, {0.5f, 0.6f}},
                 "gold")})));
  return d;
}

std::vector<std::string> HeroArtNames() {
  std::vector<std::string> names;
  // Builds the full set just to read its keys, so the list cannot fall out of step with the
  // definitions; keep the result rather than call this often.
  const Json all = HeroArtDefinitions();
  for (auto it = all.begin(); it != all.end(); ++it)
    names.push_back(it.key());
  return names;
}

void LoadHeroArt(eng::World& world) {
  eng::ArtLibrary* art = world.service<eng::ArtLibrary>();
  // One name stands for the whole set: if the library already has "hero_slash", from here or from
  // elsewhere, none of these sprites are loaded. This makes repeated calls harmless, and a world
  // without an art library is left alone.
  if (!art || art->has("hero_slash")) return;
  art->loadDefinitions(Json::object(), HeroArtDefinitions());
}

}  // namespace hero
