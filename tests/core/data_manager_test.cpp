/*
 * Exercises the component that holds the game's tuning values, from its built-in defaults through
 * loading JSON to looking up a table entry by tower. A fresh component already has usable values,
 * and load replaces only the fields it can read, reporting the rest in the log and through its
 * return value. The lookups tolerate an index outside the table, so short tables still give an
 * answer. Each test runs in its own engine, whose captured log is used to check the warnings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "core/DataManager.h"
#include "engine/core/Resources.h"
#include "engine/testing/Harness.h"

namespace {

using core::DataManager;

class DataManagerTest : public ::testing::Test {
 protected:
  eng::testing::TestEngine engine;
  // Creates a new object on each call, so a test can hold several; the first one made becomes the
  // instance.
  DataManager& make(const std::string& name = "DataManager") {
    return engine.world().createObject(name).addComponent<DataManager>();
  }
};

TEST_F(DataManagerTest, ConstructionDefaults) {
  DataManager& d = make();
  EXPECT_FLOAT_EQ(d.WEAPON_MIN_DAMAGE_SWORD, 3);
  EXPECT_FLOAT_EQ(d.WEAPON_MAX_DAMAGE_SWORD, 4.5f);
  EXPECT_FLOAT_EQ(d.WEAPON_MIN_DAMAGE_CLAW, 1.2f);
  EXPECT_FLOAT_EQ(d.WEAPON_MAX_DAMAGE_CLAW, 1.8f);
  EXPECT_FLOAT_EQ(d.WEAPON_MIN_DAMAGE_SPEAR, 2);
  EXPECT_FLOAT_EQ(d.WEAPON_MAX_DAMAGE_SPEAR, 3);
  // Dismantling returns floor(souls invested / split factor): 10 souls give 3.
  EXPECT_EQ(static_cast<int>(std::floor(10 / d.WEAPON_DESTROY_SPLIT_FACTOR)), 3);
  EXPECT_EQ(d.ENEMY_BASE_HP, (std::vector<float>{1, 300, 2000}));
  EXPECT_EQ(d.WEAPON_SKILL_CHARGE_COUNT_CLAW, (std::vector<int>{40, 40, 40}));
}

TEST_F(DataManagerTest, FirstCreatedIsTheInstance) {
  DataManager& first = make("First");
  make("Second");
  EXPECT_EQ(DataManager::instance(), &first);
  engine.world().destroy(first.gameObject());
  // The check comes after a step, so that the destruction has been carried through.
  engine.step();
  // The second component is still there but does not take over the role; the instance becomes
  // null.
  EXPECT_EQ(DataManager::instance(), nullptr);
}

TEST_F(DataManagerTest, ShippedTuningLoadsCleanAndCoversEveryField) {
  const auto doc = eng::resources::loadJson("tuning/DataManager");
  ASSERT_TRUE(doc.has_value());
  std::set<std::string> inFile;
  for (const auto& [name, value] : doc->items())
    inFile.insert(name);
  // Checks one direction only, that no field is absent from the file. A name in the file without a
  // field is caught by load, which has to return true below.
  for (std::string_view field : DataManager::fieldNames())
    EXPECT_TRUE(inFile.count(std::string(field))) << field << " missing from the tuning data";

  DataManager& d = make();
  EXPECT_TRUE(d.load(*doc)) << "the shipped data should load without a warning";
  EXPECT_EQ(d.ENEMY_BASE_HP.size(), DataManager::kEnemyTableLength);
  EXPECT_EQ(d.ENEMY_GROW_HP_BY_FLOOR.size(), DataManager::kEnemyTableLength);
  EXPECT_EQ(d.ENEMY_GROW_HP_BY_FLOOR_FACTOR.size(), DataManager::kEnemyTableLength);
  EXPECT_EQ(d.BOSS_HP_FACTOR.size(), DataManager::kBossTableLength);
  // The first towers keep the tuned values; later towers are harder.
  EXPECT_FLOAT_EQ(d.enemyBaseHp(2), 2000);
  // Compares each tower from 1 to 5 with the one before it, so two equal neighbours would fail as
  // well.
  for (int t = 1; t < 6; ++t)
    EXPECT_GT(d.enemyBaseHp(t), d.enemyBaseHp(t - 1));
}

TEST_F(DataManagerTest, IndexPastTheTableReadsTheLastEntryWithOneWarning) {
  DataManager& d = make();  // construction defaults: three towers
  EXPECT_FLOAT_EQ(d.enemyBaseHp(2), 2000);
  EXPECT_FLOAT_EQ(d.enemyBaseHp(5), 2000);
  // Reads the same missing entry a second time: the value is again the last one, 2000, but the log
  // must still hold a single warning.
  EXPECT_FLOAT_EQ(d.enemyBaseHp(5), 2000);
  EXPECT_EQ(engine.logs().count("ENEMY_BASE_HP has no entry 5"), 1);
  EXPECT_FLOAT_EQ(d.bossHpFactor(4), 225);
  EXPECT_TRUE(engine.logs().contains("BOSS_HP_FACTOR has no entry 4", eng::LogLevel::Warning));
  EXPECT_FLOAT_EQ(d.enemyGrowHpByFloor(-1), 2);
  d.BOSS_HP_FACTOR.clear();
  // With the table empty there is no last entry to fall back on, and the lookup gives 0.
  EXPECT_FLOAT_EQ(d.bossHpFactor(0), 0);
}

TEST_F(DataManagerTest, LoadSkipsWhatItCannotUse) {
  DataManager& d = make();
  // One usable number, then one problem per line: an unknown name, a text for a number, a short
  // list, an empty list, a fraction among whole numbers and a text among numbers.
  const eng::Json doc = eng::Json::parse(R"({
    "BOSS_TIME": 30,
    "NOT_A_FIELD": 1,
    "WEAPON_TOWER_FACTOR": "fast",
    "ENEMY_BASE_HP": [5, 6],
    "BOSS_HP_FACTOR": [],
    "SHIELD_SKILL_CHARGE_COUNT": [1.5, 2, 3],
    "SHIELD_SKILL_TIME": [1, "x", 3]
  })");
  // False means that something was warned about, not that nothing was loaded: BOSS_TIME and
  // ENEMY_BASE_HP are taken all the same.
  EXPECT_FALSE(d.load(doc));
  EXPECT_FLOAT_EQ(d.BOSS_TIME, 30);
  EXPECT_FLOAT_EQ(d.WEAPON_TOWER_FACTOR, 1.5f);
  EXPECT_EQ(d.ENEMY_BASE_HP, (std::vector<float>{5, 6}));  // short: taken, and warned
  EXPECT_EQ(d.BOSS_HP_FACTOR, (std::vector<float>{225, 225, 225}));
  // One bad element rejects the whole list: 1.5 keeps all three defaults, and the valid 2 and 3
  // are not taken.
  EXPECT_EQ(d.SHIELD_SKILL_CHARGE_COUNT, (std::vector<int>{5, 5, 5}));
  EXPECT_EQ(d.SHIELD_SKILL_TIME, (std::vector<float>{3, 6, 9}));
  const auto& logs = engine.logs();
  EXPECT_TRUE(logs.contains("unknown tuning value \"NOT_A_FIELD\""));
  EXPECT_TRUE(logs.contains("ENEMY_BASE_HP has 2 entries, 6 expected"));
  EXPECT_TRUE(logs.contains("WEAPON_TOWER_FACTOR has a value of the wrong kind"));
  EXPECT_TRUE(logs.contains("BOSS_HP_FACTOR has a value of the wrong kind"));
  // The short list just loaded is in use: entry 4 is past its end, so the last value, 6, is read.
  EXPECT_FLOAT_EQ(d.enemyBaseHp(4), 6);
  // A document that is an array has no named fields and is refused as a whole.
  EXPECT_FALSE(d.load(eng::Json::array()));
}

}  // namespace
