#pragma once
// What the shop sells and for how much: the skull exchanges, the boxes, the pet for gold
// skulls and the money products with their product ids and the gains their completions show.

#include <array>
#include <optional>
#include <string_view>

namespace ui::shop {

struct SkullExchange {
  int goldSkullPrice = 0;
  int skulls = 0;
};
inline constexpr std::array<SkullExchange, 3> kSkullExchanges{
    {{100, 3000}, {500, 16500}, {1000, 34500}}};

struct BoxOffer {
  int price = 0;
  bool goldSkulls = false;                   // the price is in gold skulls (else skulls)
  std::string_view nameKey, descriptionKey;  // language keys; "{0}" takes the box number
};
inline constexpr std::array<BoxOffer, 5> kBoxes{{
    {500, false, "SHOP_WEAPON{0}", "SHOP_WEAPON_DESCRIPTION{0}"},
    {5000, false, "SHOP_WEAPON{0}", "SHOP_WEAPON_DESCRIPTION{0}"},
    {100, true, "SHOP_WEAPON{0}", "SHOP_WEAPON_DESCRIPTION{0}"},
    {300, true, "SHOP_ARMOR", "SHOP_SHIELD_ARMOR_DESCRIPTION"},
    {300, true, "SHOP_SHIELD", "SHOP_SHIELD_ARMOR_DESCRIPTION"},
}};

inline constexpr int kPetCount = 5;
inline constexpr int kPetGoldSkullPrice = 2000;

// Gold-skull packs 0..4: product id and gold skulls.
struct GoldSkullPack {
  std::string_view id;
  int goldSkulls = 0;
};
inline constexpr std::array<GoldSkullPack, 5> kGoldSkullPacks{{{"gold_skull_250", 250},
                                                               {"gold_skull_650", 650},
                                                               {"gold_skull_1400", 1400},
                                                               {"gold_skull_4500", 4500},
                                                               {"gold_skull_8000", 8000}}};

// The one-time packs: product ids, also their owned flags.
inline constexpr std::array<std::string_view, 4> kPackageNames{"noads_pack", "soul_pack",
                                                               "armor_pack", "key_pack"};
inline constexpr int kKeyPackage = 3;
inline constexpr int kKeyPackKeys = 3;

// The row of a table, or nothing for an index outside it.
template <typename T, std::size_t N>
std::optional<T> RowOf(const std::array<T, N>& table, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= N) return std::nullopt;
  return table[static_cast<std::size_t>(i)];
}

}  // namespace ui::shop
