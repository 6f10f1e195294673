// The seven chest templates of the game data, and which one a code opens with.

#include "core/rewards/ChestTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace core {
namespace {

using R = REWARD_TYPE;

// Loads the chest templates afresh in each test and checks them from two sides: the data of each
// kind must be usable on its own, and each chest code must lead to the template of the expected
// kind. The helpers ask whether a rate table is cumulative and whether a template offers a reward
// type. The checks on weapon count, epic, gold skull and shield rates run only where the template
// lists the matching types.
bool cumulative(const std::vector<float>& v) {
  // The empty test comes first because front() and back() need an element. The last rate must be
  // exactly 1: {0.2, 0.7, 1} passes, while {0.2, 0.7, 0.99} and {0.7, 0.2, 1} fail.
  return !v.empty() && std::is_sorted(v.begin(), v.end()) && v.front() >= 0 && v.back() == 1.0f;
}
template <std::size_t N>
bool cumulative(const std::array<float, N>& a) {
  return cumulative(std::vector<float>(a.begin(), a.end()));
}
bool lists(const ChestTemplate& t, R r) {
  return std::find(t.listType.begin(), t.listType.end(), r) != t.listType.end();
}

TEST(ChestTemplatesData, EveryKindIsUsable) {
  const ChestTemplates all = LoadChestTemplates();
  for (int k = 0; k < kChestKindCount; ++k) {
    SCOPED_TRACE(k);
    const ChestTemplate& t = all.byKind[static_cast<std::size_t>(k)];
    ASSERT_FALSE(t.listType.empty());
    EXPECT_TRUE(cumulative(t.arrRate_WeaponGrade));
    EXPECT_TRUE(cumulative(t.arrRate_ArmorAndShieldGrade));
    if (lists(t, R::WEAPON)) {
      EXPECT_TRUE(cumulative(t.listRate_WeaponCount));
    }
    if (lists(t, R::EPIC_WEAPON)) {
      EXPECT_GT(t.rate_EpicWeapon, 0.0f);
      EXPECT_EQ(t.epicData.size(), 5u);  // one per tier, L / 6 up to 4
    }
    if (lists(t, R::GOLD_SKULL)) {
      EXPECT_GT(t.rate_GoldSkull, 0.0f);
    }
    // Checked only when both types are listed, so SHIELD_BOX and ARMOR_BOX, which list one type
    // each, are exempt.
    if (lists(t, R::SHIELD) && lists(t, R::ARMOR)) {
      EXPECT_GT(t.rate_Shield, 0.0f);
    }
    EXPECT_LE(t.minSkull, t.maxSkull);
    EXPECT_LE(t.minGoldSkull, t.maxGoldSkull);
    EXPECT_EQ(t.swordData.type, WEAPON_TYPE::SWORD);
    EXPECT_EQ(t.spearData.type, WEAPON_TYPE::SPEAR);
    EXPECT_EQ(t.clawData.type, WEAPON_TYPE::CLAW);
    for (float f : t.arrWeaponMinCriticalWithGrade)
      EXPECT_GE(f, 0.0f);
  }
  // The boxes hold what they are named for.
  EXPECT_EQ(all.Of(ChestKind::SHIELD_BOX).listType, std::vector<R>{R::SHIELD});
  EXPECT_EQ(all.Of(ChestKind::ARMOR_BOX).listType, std::vector<R>{R::ARMOR});
  EXPECT_TRUE(lists(all.Of(ChestKind::WEAPON_BOX), R::WEAPON));
  EXPECT_TRUE(lists(all.Of(ChestKind::BOSS), R::EPIC_WEAPON));
}

TEST(ChestTemplatesData, CodesPickTheirKind) {
  const ChestTemplates all = LoadChestTemplates();
  const std::pair<int, ChestKind> cases[] = {
      {15, ChestKind::FLOOR},
      {10015, ChestKind::HIGH},
      {100023, ChestKind::BOSS},
      {1000018, ChestKind::WEAPON_BOX},
      {10000000, ChestKind::HIGH_WEAPON_BOX},
      {-1, ChestKind::SHIELD_BOX},
      {-2, ChestKind::ARMOR_BOX},
  };
  // Compares addresses, so ForCode must return a pointer into this same object, not an equal copy
  // elsewhere.
  for (const auto& [code, kind] : cases)
    EXPECT_EQ(all.ForCode(code), &all.Of(kind)) << code;
  EXPECT_EQ(all.ForCode(-5), nullptr);
}

}  // namespace
}  // namespace core
