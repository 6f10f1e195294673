/*
 * Checks how GameManager stores, repairs and shows its currency counts. The tests use the
 * preference store directly beside the manager's getters and setters, so that a bad value can be
 * planted and a result checked without the getter's repair in between. The fake display records
 * the changes it is sent, which shows when a write refreshes a counter, when it counts up, and
 * what a lost write leaves on show.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "helpers/GameFixture.h"

namespace {

using core::GameManager;
using Currencies = testutil::GameFixture;

// One row per currency, so that one loop can run the same check over the accessor pairs; key must
// name the entry those accessors use.
struct Currency {
  const char* key;
  std::function<int(GameManager&)> get;
  std::function<void(GameManager&, int)> set;
  bool repairedOnRead;
};

std::vector<Currency> currencies() {
  return {
      {"Skull", [](GameManager& g) { return g.skullCount(); },
       [](GameManager& g, int v) { g.setSkullCount(v); }, true},
      {"GoldSkull", [](GameManager& g) { return g.goldSkullCount(); },
       [](GameManager& g, int v) { g.setGoldSkullCount(v); }, true},
      {"Soul", [](GameManager& g) { return g.soulCount(); },
       [](GameManager& g, int v) { g.setSoulCount(v); }, true},
      {"WeaponLevelUpScroll", [](GameManager& g) { return g.weaponLevelUpScrollCount(); },
       [](GameManager& g, int v) { g.setWeaponLevelUpScrollCount(v); }, true},
      {"Key", [](GameManager& g) { return g.key(); }, [](GameManager& g, int v) { g.setKey(v); },
       false},
  };
}

TEST_F(Currencies, NegativeStoredCountsAreRepairedOnReadButKeysAreNot) {
  start();
  for (const Currency& c : currencies()) {
    // Written past the setter, which would turn -7 into 0.
    prefs().setInt(c.key, -7);
    if (c.repairedOnRead) {
      EXPECT_EQ(c.get(gm()), 0) << c.key;
      EXPECT_EQ(prefs().getInt(c.key), 0) << c.key << " repaired in the store";
    } else {
      EXPECT_EQ(c.get(gm()), -7) << c.key;
      EXPECT_EQ(prefs().getInt(c.key), -7) << c.key;
    }
  }
}

TEST_F(Currencies, WritesBelowZeroStoreZero) {
  start();
  for (const Currency& c : currencies()) {
    c.set(gm(), -5);
    // The fallback of 99 tells a stored 0 from a missing entry.
    EXPECT_EQ(prefs().getInt(c.key, 99), 0) << c.key;
    c.set(gm(), 42);
    EXPECT_EQ(c.get(gm()), 42) << c.key;
  }
}

TEST_F(Currencies, UnwrittenSoulsReadTwentyFive) {
  start();
  EXPECT_EQ(gm().soulCount(), 25);
  EXPECT_FALSE(prefs().hasKey("Soul"));
}

TEST_F(Currencies, WritesRefreshTheCounters) {
  start();
  const std::pair<void (GameManager::*)(int), core::MONEY> setters[] = {
      {&GameManager::setSkullCount, core::MONEY::SKULL},
      {&GameManager::setGoldSkullCount, core::MONEY::GOLDSKULL},
      {&GameManager::setSoulCount, core::MONEY::SOUL}};
  for (const auto& [set, kind] : setters) {
    (gm().*set)(120);
    ASSERT_TRUE(display().last(kind)) << static_cast<int>(kind);
    EXPECT_EQ(display().last(kind)->value, 120);
    EXPECT_TRUE(display().last(kind)->isAnimationTriggerOn) << "a write bumps the counter";
    (gm().*set)(-3);
    EXPECT_EQ(display().shown(kind), 0) << "the display shows what is stored";
    // The store holds 0 from the -3 above, so a display fed from the store shows 0, while one fed
    // from the argument would show 55. The flag must be off again before the next setter writes
    // its 120.
    prefs().setWritesFail(true);
    (gm().*set)(55);
    prefs().setWritesFail(false);
    EXPECT_EQ(display().shown(kind), 0) << "a lost write shows the count that stayed";
  }
}

TEST_F(Currencies, ChestCount) {
  start();
  // A bar ends an entry, so 5|10000| holds two. Entries with negative numbers count too.
  const std::pair<const char*, int> cases[] = {
      {"", 0}, {"5|", 1}, {"5|10000|", 2}, {"-1|-2|100029|", 3}};
  for (const auto& [list, count] : cases) {
    prefs().setString("Chest", list);
    EXPECT_EQ(gm().chestCount(), count) << list;
  }
}

TEST_F(Currencies, AddsStoreTheSum) {
  start();
  prefs().setInt("Skull", 10);
  // start() has already recorded changes, so the test compares with the number so far.
  const std::size_t changes = display().changes.size();
  gm().AddSkull(5);
  EXPECT_EQ(prefs().getInt("Skull"), 15);
  EXPECT_EQ(display().changes.size(), changes) << "AddSkull does not refresh the display";
  gm().AddGoldSkull(3);
  EXPECT_EQ(prefs().getInt("GoldSkull"), 3);
  // 2147483000 + 1000 is 353 above the largest int, where the sum stops.
  prefs().setInt("Skull", 2147483000);
  gm().AddSkull(1000);
  EXPECT_EQ(prefs().getInt("Skull"), 2147483647) << "saturates rather than wraps";
}

TEST_F(Currencies, AddSoulCountsTheCounterUp) {
  start();
  const std::size_t changes = display().changes.size();
  gm().AddSoul(100);
  EXPECT_EQ(prefs().getInt("Soul"), 125);
  ASSERT_EQ(display().changes.size(), changes + 1) << "one change for the count-up and the bump";
  const core::CurrencyChange& up = display().changes.back();
  EXPECT_EQ(up.kind, core::MONEY::SOUL);
  EXPECT_EQ(up.value, 125);
  EXPECT_EQ(up.countFrom, 25);
  EXPECT_TRUE(up.isAnimationTriggerOn);
  // 125 - 500 would be -375; the store stops at 0, and the display counts from 125 to that 0.
  gm().AddSoul(-500);
  EXPECT_EQ(prefs().getInt("Soul"), 0);
  EXPECT_EQ(display().changes.back().value, 0) << "counts down to what is stored";
  EXPECT_EQ(display().changes.back().countFrom, 125);
}

}  // namespace
