/*
 * Checks the named equipment sets from the list of names through the command line to a real fight.
 * The first two tests only call the lookup and the option check. The last hands a set to the
 * autoplay driver, steps a headless game, then reads the hero, the driver's statistics and the
 * preference store, to show that the set reached the fight but not the saved data.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Loadout.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "core/inventory/InventoryManager.h"
#include "helpers/HeadlessClimb.h"

namespace {

TEST(Loadout, EveryShippedSetIsThereAndSound) {
  const std::vector<std::string> expected = {"boss-slayer", "epic-t0",   "epic-t1",   "epic-t2",
                                             "epic-t3",     "epic-t4",   "god-sword", "hell-claw",
                                             "hell-spear",  "hell-sword"};
  // The whole list is compared, order included, so adding or renaming a set means changing
  // `expected` too.
  EXPECT_EQ(app::loadoutNames(), expected);
  for (const std::string& name : expected) {
    std::string why;
    const auto l = app::findLoadout(name, why);
    ASSERT_TRUE(l) << name << ": " << why;
    EXPECT_GE(static_cast<int>(l->weapon.grade), static_cast<int>(core::ITEM_GRADE::HELL)) << name;
  }
  std::string why;
  const auto epic = app::findLoadout("epic-t3", why);
  ASSERT_TRUE(epic);
  EXPECT_EQ(epic->weapon.tier(), 3);
}

TEST(Loadout, ACommandLineWithABadSetOrWithoutAutoplayNamesTheSets) {
  struct Case {
    bool autoplay;
    const char* name;
    const char* says;  // empty: accepted
  };
  const Case cases[] = {
      {true, "nope", "unknown loadout \"nope\"; the sets are: boss-slayer, epic-t0"},
      {false, "hell-sword", "--loadout goes with --autoplay; the sets are: "},
      {true, "hell-sword", ""},
      {false, "", ""}};
  for (const Case& c : cases) {
    std::optional<app::Loadout> l;
    const std::string bad = app::loadoutFromOptions(c.autoplay, c.name, l);
    // An empty `says` marks an accepted line. A set must then come back exactly when a name was
    // given, so the last row is accepted without one.
    if (*c.says) {
      EXPECT_NE(bad.find(c.says), std::string::npos) << bad;
      EXPECT_NE(bad.find("hell-sword"), std::string::npos) << bad;
      EXPECT_FALSE(l);
    } else {
      EXPECT_TRUE(bad.empty()) << bad;
      EXPECT_EQ(l.has_value(), *c.name != 0);
    }
  }
}

TEST(Loadout, TheDriverFightsWithTheSetAndCastsWithoutSavingIt) {
  std::string why;
  std::optional<app::Loadout> set = app::findLoadout("hell-sword", why);
  ASSERT_TRUE(set) << why;
  fttest::HeadlessClimb game(1, 0, set);
  game.boot();
  // 5400 frames, 90 seconds at 60 a second: time to get from the boot scene into the climb and
  // cast.
  game.run(60 * 90);
  hero::PlayerController* hero = fttest::HeadlessClimb::hero();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->weapon.grade, core::ITEM_GRADE::HELL);
  EXPECT_EQ(hero->shield.num, 11);
  EXPECT_EQ(hero->armor.num, 11);
  const std::string summary = game.autoplay().summary();
  const auto& casts = game.stats().skillCasts;
  // Summed because a cast from any of the three slots will do.
  EXPECT_GT(casts[0] + casts[1] + casts[2], 0) << summary;
  EXPECT_NE(summary.find("skills cast "), std::string::npos) << summary;
  // The weapon list the store holds is the fresh player's: the set was never saved.
  const std::string stored = core::Prefs(*game.world().prefs()).get(core::keys::WeaponSaveData);
  EXPECT_EQ(stored.find("SWORD_NAME_HELL"), std::string::npos) << stored;
}

}  // namespace
