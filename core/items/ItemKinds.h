#pragma once
// The enumerations that describe an item: its kind, grade, weapon kind and weapon skill.
// Stored records write them as their integer values, so the order of the members is fixed.

#include <optional>
#include <string_view>

namespace core {

enum class ITEM_TYPE { WEAPON, SHIELD, ARMOR };
enum class ITEM_GRADE { NORMAL, UNIQUE, LEGENDARY, HELL, EPIC, GOD };
enum class WEAPON_TYPE { SWORD, SPEAR, CLAW };
enum class SWORD_SKILL { NONE, SWORD_BUFF_1, SWORD_ACTIVE_1, SWORD_ACTIVE_2 };
enum class SPEAR_SKILL { NONE, SPEAR_BUFF_1, SPEAR_ACTIVE_1, SPEAR_ACTIVE_2 };
enum class CLAW_SKILL { NONE, CLAW_BUFF_1, CLAW_ACTIVE_1, CLAW_ACTIVE_2 };

inline constexpr int kItemTypeCount = 3;
inline constexpr int kItemGradeCount = 6;
// Shield and armour cards, and the weapons chests roll, use the first four grades only.
inline constexpr int kCardGradeCount = 4;
inline constexpr int kWeaponTypeCount = 3;
inline constexpr int kWeaponSkillCount = 4;

// Member names, as the language keys and the screens use them ("HELL", "SPEAR").
std::string_view toString(ITEM_TYPE v);
std::string_view toString(ITEM_GRADE v);
std::string_view toString(WEAPON_TYPE v);

// The enumeration member with that integer value; nothing when out of range (stored data).
std::optional<ITEM_TYPE> itemTypeFromInt(int v);
std::optional<ITEM_GRADE> itemGradeFromInt(int v);
std::optional<WEAPON_TYPE> weaponTypeFromInt(int v);
// Reads a member name ("LEGENDARY"); nothing when unknown.
std::optional<ITEM_GRADE> itemGradeFromName(std::string_view name);
std::optional<WEAPON_TYPE> weaponTypeFromName(std::string_view name);

constexpr int toInt(ITEM_TYPE v) {
  return static_cast<int>(v);
}
constexpr int toInt(ITEM_GRADE v) {
  return static_cast<int>(v);
}
constexpr int toInt(WEAPON_TYPE v) {
  return static_cast<int>(v);
}

}  // namespace core
