// The counts and bands the screens compute from the game's state.
#include <gtest/gtest.h>

#include "ui/hud/EliteIcons.h"
#include "ui/lobby/WeaponAura.h"

namespace {

TEST(EliteIcons, ByFloorKindWithTheFirstTowersExceptions) {
  const ui::FloorKind plain, save{.isSaveFloor = true}, middle{.isMiddleFloor = true},
      chest{.isChestFloor = true};
  // The first tower is gentler. Its floor index 9 has no icon even as a middle floor, while index
  // 10 has one, and its save floor at 19 shows two where later ones show three. A chest floor has
  // none.
  struct Case {
    ui::FloorKind kind;
    int tower, floor, icons;
  } cases[] = {
      {save, 1, 39, 3},  {save, 0, 19, 2},   {save, 0, 39, 3},  {middle, 2, 29, 2},
      {middle, 0, 9, 0}, {middle, 0, 29, 2}, {chest, 3, 50, 0}, {plain, 0, 9, 0},
      {plain, 0, 10, 1}, {plain, 1, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ui::EliteIconTotal(c.kind, c.tower, c.floor), c.icons)
        << "tower " << c.tower << " floor " << c.floor;
}

TEST(WeaponAura, BandAndEmissionByEnchant) {
  // From 10 on, each ten enchants raise the band by one up to 12: 129 gives 11, and 200 would give
  // 19 but stays at 12. The rate grows by 30 per enchant from 100, so 25 gives 100 + 15 * 30 =
  // 550, and it stops at 1000.
  struct Case {
    int enchant;
    bool on;
    std::size_t band;
    float rate;
  } cases[] = {{0, false, 0, 0},      {9, false, 0, 0},     {10, true, 0, 100},
               {25, true, 1, 550},    {40, true, 3, 1000},  {129, true, 11, 1000},
               {130, true, 12, 1000}, {200, true, 12, 1000}};
  for (const Case& c : cases) {
    const ui::WeaponAura a = ui::WeaponAuraFor(c.enchant);
    EXPECT_EQ(a.on, c.on) << c.enchant;
    // Without an aura the band and rate mean nothing, so they are not compared.
    if (!c.on) continue;
    EXPECT_EQ(a.band, c.band) << c.enchant;
    EXPECT_FLOAT_EQ(a.emissionRate, c.rate) << c.enchant;
  }
}

}  // namespace
