// Every weapon, shield and armour name the item data and the weapon rolls can produce has a
// text in both language tables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/items/ItemCatalogue.h"
#include "core/items/Weapon.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"

namespace core {
namespace {

std::vector<std::string> itemNameKeys() {
  std::vector<std::string> keys;
  // Chests and boss packages give tiers 0..4 (item levels up to 30); GOD has no tier.
  for (int t = 0; t < kWeaponTypeCount; ++t)
    for (int g = 0; g < kItemGradeCount; ++g)
      for (int tier = 0; tier < 5; ++tier)
        keys.push_back(
            Weapon::NameKey(static_cast<WEAPON_TYPE>(t), static_cast<ITEM_GRADE>(g), tier));
  const ItemCatalogue cat = LoadItemCatalogue();
  for (const auto& s : cat.shields)
    keys.push_back(s->name);
  for (const auto& a : cat.armors)
    keys.push_back(a->name);
  for (const WeaponData& d : cat.baseWeapons)
    keys.push_back(d.name);
  for (const WeaponData& d : cat.epicWeapons)
    keys.push_back(d.name);
  return keys;
}

class ItemNames : public ::testing::TestWithParam<const char*> {};

TEST_P(ItemNames, HaveATextInTheTable) {
  const auto doc = eng::resources::loadJson(std::string("lang/") + GetParam());
  ASSERT_TRUE(doc && doc->is_array() && !doc->empty());
  const eng::Json& texts = doc->front();
  for (const std::string& key : itemNameKeys()) {
    const auto it = texts.find(key);
    EXPECT_TRUE(it != texts.end() && it->is_string() && !it->get<std::string>().empty())
        << GetParam() << " lacks \"" << key << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ItemNames, ::testing::Values("Language_KR", "Language_EN"));

}  // namespace
}  // namespace core
