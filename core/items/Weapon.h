#pragma once
// A weapon the player owns. Its kind is `weapon_type`; every weapon the game makes is a plain
// Weapon (Sword, Spear and Claw only name the kinds).
//
// Save record: 18 fields joined by "/" in this order: type, grade, weapon_type, swordSkill,
// spearSkill, clawSkill, name, itemLevel, minDamage, maxDamage, damage, minCritical,
// maxCritical, critical, enchant, totalSoul, rerollCount, iconNum. Enumerations are written as
// their integer values, decimals in general notation with at most seven significant digits
// ("4.5", "0.0015", "1E-05"), independent of the locale. A 17-field record (before iconNum
// existed) reads with iconNum -1.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/items/Item.h"
#include "core/items/ItemSprites.h"

namespace core {

class Weapon : public Item {
 public:
  Weapon() : Item(ITEM_TYPE::WEAPON) {}

  // Nothing when the record has fewer than 17 fields, a number that does not parse or an
  // enumeration value outside its range. Numbers past what the game produces (levels and
  // enchants up to a million, counts up to a billion, finite non-negative decimals) are
  // brought into range, and `bounded` says so.
  static std::optional<Weapon> FromSaveData(std::string_view record, bool* bounded = nullptr);
  std::string GetSaveData() const;

  std::unique_ptr<Item> Clone() const override { return std::make_unique<Weapon>(*this); }

  // "{0}_NAME_{1}_T{2}" with the weapon type, the grade and the tier; GOD weapons have no tier.
  static std::string NameKey(WEAPON_TYPE weaponType, ITEM_GRADE grade, int tier);
  // Tier of an item level: levels 1..6 are tier 0, 7..12 tier 1, ...
  static int TierOf(int itemLevel) { return (itemLevel - 1) / 6; }

  int tier() const { return TierOf(itemLevel); }
  // (1 + critical) x (damage + damage x 0.1 x enchant) x the power factor of the kind.
  float power() const { return powerAt(enchant); }
  // The power after one more enchant.
  float nextPower() const { return powerAt(enchant + 1); }
  // The share of the enchant souls a dismantling or a level-up gives back:
  // floor(totalSoul / WEAPON_DESTROY_SPLIT_FACTOR).
  int getSoul() const;
  int getSoul(float splitFactor) const;

  // The skill value (1..3) of the first skill field that is set, 0 when none is.
  int skillValue() const;

  // Index into the icon and sprite arrays: iconNum when fixed, else the weapon type for GOD,
  // the tier for EPIC, grade + tier x 4 for the others.
  int spriteIndex() const;
  const std::string& icon(const ItemSprites& sprites) const;
  const std::string& sprite(const ItemSprites& sprites) const;

  WEAPON_TYPE weapon_type = WEAPON_TYPE::SWORD;
  SWORD_SKILL swordSkill = SWORD_SKILL::NONE;
  SPEAR_SKILL spearSkill = SPEAR_SKILL::NONE;
  CLAW_SKILL clawSkill = CLAW_SKILL::NONE;
  std::string name = "SWORD_NAME_NORMAL_T0";
  int itemLevel = 1;
  float minDamage = 3;
  float maxDamage = 4.5f;
  float damage = 3;
  float minCritical = 0.0015f;
  float maxCritical = 0.023f;
  float critical = 0.0015f;
  int enchant = 0;
  int totalSoul = 0;
  int rerollCount = 0;
  std::array<float, kWeaponTypeCount> arrPowerFactor{1.0f, 1.25f, 2.3f};
  int iconNum = -1;  // -1: icon and sprite follow grade and tier

 private:
  float powerAt(int enchantLevel) const;
  const SpriteList& iconList(const ItemSprites& sprites) const;
  const SpriteList& spriteList(const ItemSprites& sprites) const;
};

// The three kinds, declared for the code that names them; they add nothing.
class Sword : public Weapon {};
class Spear : public Weapon {};
class Claw : public Weapon {};

}  // namespace core
