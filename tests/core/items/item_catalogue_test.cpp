// The game's item data: catalogue rules, art tables and templates.

#include "core/items/ItemCatalogue.h"

#include <gtest/gtest.h>

#include <set>

namespace core {
namespace {

// Loads the real item catalogue and checks that its cards, art lists and weapon templates fit
// together. Other code picks art and templates by index, so the list sizes and the order of
// entries matter as much as the values. The last test feeds CheckCards hand-made bad lists to show
// that it does report problems.
TEST(ItemCatalogueData, CataloguesKeepTheirRules) {
  const ItemCatalogue cat = LoadItemCatalogue();
  ASSERT_GE(cat.shields.size(), 4u);
  ASSERT_GE(cat.armors.size(), 4u);
  // These are borrowed pointers into cat, which keeps ownership and has to outlive both lists.
  std::vector<const Card*> shields, armors;
  for (const auto& s : cat.shields)
    shields.push_back(s.get());
  for (const auto& a : cat.armors)
    armors.push_back(a.get());
  EXPECT_TRUE(CheckCards(shields).empty());
  EXPECT_TRUE(CheckCards(armors).empty());

  for (const auto* list : {&shields, &armors}) {
    // A new set for each list: names must be unique among shields and among armours, but not
    // across the two.
    std::set<std::string> names;
    for (const Card* c : *list) {
      EXPECT_TRUE(names.insert(c->name).second) << c->name;
      EXPECT_EQ(c->level, 0);
      if (c->grade == ITEM_GRADE::HELL) {
        EXPECT_EQ(c->arrSprite_HellPiece.size(), 3u) << c->name;
      }
      // Devil power is this value times the level, so a zero here would leave the card without
      // power at every level.
      for (float p : c->arrFloat_AttackPower)
        EXPECT_GT(p, 0.0f);
    }
  }
  // Art is picked by card number and clamped to the list, so a list that is too short would show
  // the wrong picture without any error.
  EXPECT_EQ(cat.sprites.arrSprite_ShieldIcon.size(), cat.shields.size());
  EXPECT_EQ(cat.sprites.arrSprite_Shield.size(), cat.shields.size());
  EXPECT_EQ(cat.sprites.arrSprite_ArmorIcon.size(), cat.armors.size());
  EXPECT_EQ(cat.sprites.arrSprite_Head.size(), cat.armors.size());
  EXPECT_EQ(cat.sprites.arrSprite_Body.size(), cat.armors.size());
  EXPECT_EQ(cat.sprites.arrSprite_Leg.size(), cat.armors.size());
}

TEST(ItemCatalogueData, WeaponArtCoversEveryGradeAndTier) {
  const ItemSprites s = LoadItemCatalogue().sprites;
  // 20 is 4 grades x 5 tiers, indexed as grade + tier x 4.
  for (const SpriteList* l : {&s.arrSprite_SwordIcon, &s.arrSprite_SpearIcon, &s.arrSprite_ClawIcon,
                              &s.arrSprite_Sword, &s.arrSprite_Spear, &s.arrSprite_Claw})
    EXPECT_EQ(l->size(), 20u);
  // Epic art has one entry per tier, god art one per weapon kind.
  EXPECT_EQ(s.arrSprite_EpicIcon.size(), 5u);
  EXPECT_EQ(s.arrSprite_Epic.size(), 5u);
  EXPECT_EQ(s.arrSprite_GodIcon.size(), 3u);
  EXPECT_EQ(s.arrSprite_God.size(), 3u);
}

TEST(ItemCatalogueData, WeaponTemplates) {
  const ItemCatalogue cat = LoadItemCatalogue();
  ASSERT_EQ(cat.baseWeapons.size(), 3u);
  // A template's position must equal its weapon type's number.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(toInt(cat.baseWeapons[i].type), i);
  ASSERT_EQ(cat.epicWeapons.size(), 5u);
  // The boss packages name these weapons.
  EXPECT_EQ(cat.epicWeapons[0].type, WEAPON_TYPE::SWORD);
  EXPECT_EQ(cat.epicWeapons[1].type, WEAPON_TYPE::SPEAR);
  EXPECT_EQ(cat.epicWeapons[2].type, WEAPON_TYPE::CLAW);
  EXPECT_EQ(cat.epicWeapons[3].type, WEAPON_TYPE::SWORD);
  EXPECT_EQ(cat.epicWeapons[4].type, WEAPON_TYPE::SPEAR);
}

TEST(ItemCatalogueRules, Problems) {
  Shield a, b;
  a.grade = ITEM_GRADE::HELL;
  b.num = 5;
  b.grade = ITEM_GRADE::NORMAL;
  const auto problems = CheckCards({&a, &b});
  // UNIQUE and LEGENDARY missing, HELL not last, card 1 numbered 5.
  EXPECT_EQ(problems.size(), 4u);
  // An empty list is reported as one problem, not as one for each missing grade.
  EXPECT_EQ(CheckCards({}).size(), 1u);
}

}  // namespace
}  // namespace core
