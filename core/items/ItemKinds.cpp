/*
 * Converts the item enumerations to and from integers and names. The name tables are indexed by
 * enumerator value, and two shared templates do the range check and the name search for the typed
 * functions below.
 */
#include "core/items/ItemKinds.h"

#include <array>

namespace core {
namespace {

// Each table has to list its names in the order of the enumerators, since a name's position is
// taken as the value in both directions.
constexpr std::array<std::string_view, kItemTypeCount> kTypeNames{"WEAPON", "SHIELD", "ARMOR"};
constexpr std::array<std::string_view, kItemGradeCount> kGradeNames{"NORMAL", "UNIQUE", "LEGENDARY",
                                                                    "HELL",   "EPIC",   "GOD"};
constexpr std::array<std::string_view, kWeaponTypeCount> kWeaponNames{"SWORD", "SPEAR", "CLAW"};

template <typename E, std::size_t N>
std::optional<E> fromInt(int v) {
  // The range is checked before the cast, so a stored grade of 6 gives nothing rather than a value
  // outside the enumeration.
  if (v < 0 || v >= static_cast<int>(N)) return std::nullopt;
  return static_cast<E>(v);
}

// The match is exact and case-sensitive: "HELL" gives index 3, while "hell" gives nothing.
template <typename E, std::size_t N>
std::optional<E> fromName(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

}  // namespace

std::string_view toString(ITEM_TYPE v) {
  // at() throws std::out_of_range for a value with no name; a negative one becomes a huge index
  // and is caught too.
  return kTypeNames.at(static_cast<std::size_t>(v));
}
std::string_view toString(ITEM_GRADE v) {
  return kGradeNames.at(static_cast<std::size_t>(v));
}
std::string_view toString(WEAPON_TYPE v) {
  return kWeaponNames.at(static_cast<std::size_t>(v));
}

std::optional<ITEM_TYPE> itemTypeFromInt(int v) {
  return fromInt<ITEM_TYPE, kItemTypeCount>(v);
}
std::optional<ITEM_GRADE> itemGradeFromInt(int v) {
  return fromInt<ITEM_GRADE, kItemGradeCount>(v);
}
std::optional<WEAPON_TYPE> weaponTypeFromInt(int v) {
  return fromInt<WEAPON_TYPE, kWeaponTypeCount>(v);
}
std::optional<ITEM_GRADE> itemGradeFromName(std::string_view name) {
  return fromName<ITEM_GRADE>(kGradeNames, name);
}
std::optional<WEAPON_TYPE> weaponTypeFromName(std::string_view name) {
  return fromName<WEAPON_TYPE>(kWeaponNames, name);
}

}  // namespace core
