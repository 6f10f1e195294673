/*
 * Checks the typed preference keys together with Prefs, which reads and writes them in a store. A
 * key carries its stored name and its default, and reading an absent key gives the default without
 * writing it. Dates are stored as text in one form, and text that cannot be read becomes the
 * minimum date, which stands for "never". Numbered keys get their names from a format, so the
 * tests compare the finished names and the raw stored values.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "engine/prefs/MemoryPrefStore.h"

namespace {

using core::Prefs;
namespace keys = core::keys;

TEST(PrefKeys, FreshStoreReadsTheDefaults) {
  eng::MemoryPrefStore store;
  const Prefs p(store);
  EXPECT_EQ(p.get(keys::Soul), 25);
  EXPECT_EQ(p.get(keys::PvPScore), 50);
  EXPECT_EQ(p.get(keys::SendPvPPoint), 50);
  EXPECT_TRUE(p.get(keys::BGM));
  EXPECT_TRUE(p.get(keys::SFX));
  EXPECT_TRUE(p.get(keys::Vibe));
  EXPECT_TRUE(p.get(keys::Show_Damage));
  EXPECT_EQ(p.get(keys::PvP_Equip_Num), -1);
  EXPECT_EQ(p.get(keys::Skull), 0);
  EXPECT_FALSE(p.get(keys::Opening));
  EXPECT_EQ(p.get(keys::Chest), "");
  EXPECT_TRUE(p.get(keys::Auto).isMin());
  EXPECT_TRUE(p.get(keys::QuestResetTime).isMin());
  EXPECT_TRUE(store.keys().empty()) << "reading must not write";
}

TEST(PrefKeys, CatalogueNamesAreUniqueAndKeepTheirDefaults) {
  std::set<std::string_view> names;
  // The insert reports false for a name already seen; two keys with one name would overwrite each
  // other's value.
  for (const auto& e : keys::catalogue())
    EXPECT_TRUE(names.insert(e.name).second) << e.name;
  EXPECT_GE(names.size(), 70u);
  for (const auto& e : keys::catalogue()) {
    if (e.name == "Soul") {
      EXPECT_EQ(e.type, core::PrefType::Integer);
      EXPECT_EQ(e.intDefault, 25);
    }
    if (e.name == "BGM") {
      EXPECT_TRUE(e.boolDefault);
    }
    if (e.name == "QuestResetTime") {
      EXPECT_EQ(e.type, core::PrefType::DayBoundary);
    }
    // A numbered key is listed once under its format, with the placeholder still in it.
    if (e.name == "BossKilledTime{0}") {
      EXPECT_EQ(e.type, core::PrefType::Date);
    }
  }
}

TEST(PrefKeys, NumberedKeysFillTheirFormats) {
  EXPECT_EQ(keys::ShieldPieceCount(3).name, "ShieldPieceCount3");
  // The order of arguments matters: tower first, then floor.
  EXPECT_EQ(keys::TowerFloorReward(2, 100).name, "Tower2Floor100Reward");
  EXPECT_EQ(keys::PvP_Reward(300).name, "PvP_Reward_300");
  EXPECT_EQ(keys::QuestReseted(2).name, "QuestReseted2");
  EXPECT_EQ(keys::GettedQuestReward(3).name, "GettedQuestReward3");
  EXPECT_EQ(keys::TALENT(std::string("DEVIL")).name, "TALENT_DEVIL");
  EXPECT_EQ(keys::Pet(5).name, "Pet5");

  eng::MemoryPrefStore store;
  const Prefs p(store);
  // Written through Prefs but read straight from the store, which proves the finished name; the
  // neighbouring number must stay untouched.
  p.set(keys::BossPackageBuyed(4), true);
  EXPECT_TRUE(store.getBool("BossPackageBuyed4"));
  EXPECT_FALSE(p.get(keys::BossPackageBuyed(3)));
}

TEST(PrefKeys, DatesUseTheFixedFormAndUnreadableMeansNever) {
  eng::MemoryPrefStore store;
  const Prefs p(store);
  const eng::DateTime t(2026, 3, 7, 14, 5, 9);
  p.set(keys::Auto, t);
  EXPECT_EQ(store.getString("Auto"), "03/07/2026 14:05:09");
  EXPECT_EQ(p.get(keys::Auto), t);

  // Besides plain junk, the list holds dates in the wrong layout and impossible ones such as month
  // 13 or 30 February. None of them may be bent into a nearby valid date.
  for (const char* bad : {"", "soon", "13/45/2026 10:00:00", "2026-02-30", "07.03.2026 14:05"}) {
    store.setString("BossKilledTime1", bad);
    EXPECT_TRUE(p.get(keys::BossKilledTime(1)).isMin()) << bad;
  }
  // Text written by older builds in the 12-hour form still reads.
  store.setString("Auto", "3/7/2026 2:05:09 PM");
  EXPECT_EQ(p.get(keys::Auto), t);
}

TEST(PrefKeys, DayBoundaryStoresThatDaysMidnight) {
  eng::MemoryPrefStore store;
  const Prefs p(store);
  // One minute before midnight is cut back to the start of the same day, not rounded up to the
  // next.
  p.setDay(keys::PvP_LASTTIME, eng::DateTime(2026, 1, 5, 23, 59, 0));
  EXPECT_EQ(store.getString("PvP_LASTTIME"), "01/05/2026 00:00:00");
  // Midnight itself already belongs to the new day and is stored unchanged.
  p.setDay(keys::PvP_LASTTIME, eng::DateTime(2026, 1, 6, 0, 0, 0));
  EXPECT_EQ(store.getString("PvP_LASTTIME"), "01/06/2026 00:00:00");
  EXPECT_EQ(p.get(keys::PvP_LASTTIME), eng::DateTime(2026, 1, 6));
}

}  // namespace
