// Grants of shop goods: consumables at once, one-off products through the queue, which waits
// for scene "Main", survives the end of the application and pays each product once.

#include <gtest/gtest.h>

#include <functional>

#include "core/helpers/RewardFixture.h"
#include "core/restore/RestoreManager.h"
#include "testutil/Live.h"

namespace core {
namespace {

using testing::RewardFixture;

// Each test asks a RestoreManager for goods and then reads the stored values, the GameManager, the
// inventory and the fake display. The fixture puts a manager both into "Main" and into a bare
// second scene, and the order of calls decides which path is tested. After start() a grant is paid
// within the call, while after enterOther() it is held in the queue and in its stored copy until
// start() brings up "Main". The bool passed to a grant tells whether the purchase succeeded, and
// false must leave no trace.
constexpr int kOther = 3;

// One grant function of the manager.
using Grant = std::function<void(RestoreManager&, bool)>;

class Restore : public RewardFixture {
 protected:
  // The hook is assigned ahead of the base SetUp, so it is in place whenever the base reads it.
  // The second scene gets the manager alone, with no GameManager, display or inventory, so nothing
  // there can receive a grant and the tests can watch it wait.
  void SetUp() override {
    extraBuild = [](eng::World& w) {
      w.createObject("RestoreManager").addComponent<RestoreManager>();
    };
    RewardFixture::SetUp();
    engine.addScene(kOther, "Other", [](eng::World& w) {
      w.createObject("RestoreManager").addComponent<RestoreManager>();
    });
  }
  // The instance is looked up on each call, so a test can keep using restore() across scene loads
  // without holding a pointer to a copy that has removed itself.
  RestoreManager& restore() { return testutil::live(RestoreManager::instance()); }
  // Tests of the waiting queue call this before start(). The step lets the new scene run a frame
  // before a grant is asked for.
  void enterOther() {
    engine.loadSceneNow(kOther);
    engine.step();
  }
};

TEST_F(Restore, ConsumablesAreAddedAtOnce) {
  struct Case {
    Grant grant;
    const char* key;
    int amount;
  };
  const Case cases[] = {
      {std::mem_fn(&RestoreManager::Restore_GoldSkull250), "GoldSkull", 250},
      {std::mem_fn(&RestoreManager::Restore_GoldSkull650), "GoldSkull", 650},
      {std::mem_fn(&RestoreManager::Restore_GoldSkull1400), "GoldSkull", 1400},
      {std::mem_fn(&RestoreManager::Restore_GoldSkull4500), "GoldSkull", 4500},
      {std::mem_fn(&RestoreManager::Restore_GoldSkull8000), "GoldSkull", 8000},
      {std::mem_fn(&RestoreManager::Restore_WeaponLevelUp1), "WeaponLevelUpScroll", 1},
      {std::mem_fn(&RestoreManager::Restore_WeaponLevelUp11), "WeaponLevelUpScroll", 11},
      {std::mem_fn(&RestoreManager::Restore_Key1), "Key", 1},
      {std::mem_fn(&RestoreManager::Restore_Key11), "Key", 11},
  };
  start();
  // The cases share one store and the balances add up, so each is measured against the value just
  // before it. GoldSkull runs 0, 250, 900, 2300, 6800, 14800.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const int before = prefs().getInt(c.key);
    // The refused call comes first on purpose: if it left anything behind, the balance checks here
    // or the empty queue at the end would show it.
    c.grant(restore(), false);
    EXPECT_EQ(prefs().getInt(c.key), before);
    c.grant(restore(), true);
    EXPECT_EQ(prefs().getInt(c.key), before + c.amount);
  }
  EXPECT_TRUE(restore().queue.empty());
}

TEST_F(Restore, EveryPackInMain) {
  struct Case {
    Grant grant;
    const char* owned;
    std::function<void(GameManager&, Prefs, testutil::FakeDisplay&)> check;
  };
  const Case cases[] = {
      {std::mem_fn(&RestoreManager::Restore_NoAds_Pack), "noads_pack",
       []([[maybe_unused]] GameManager& gm, [[maybe_unused]] Prefs p,
          [[maybe_unused]] testutil::FakeDisplay& shown) {
         // These are absolute balances, not differences, so each check relies on the loop below
         // having cleared the store.
         EXPECT_EQ(gm.goldSkullCount(), 300);
         EXPECT_EQ(gm.skullCount(), 1500);
         EXPECT_TRUE(p.get(keys::NoAds));
       }},
      {std::mem_fn(&RestoreManager::Restore_Soul_Pack), "soul_pack",
       []([[maybe_unused]] GameManager& gm, [[maybe_unused]] Prefs p,
          [[maybe_unused]] testutil::FakeDisplay& shown) {
         // A fresh store already holds 25 souls, so 525 means that the pack added 500.
         EXPECT_EQ(gm.soulCount(), 525);
         EXPECT_EQ(gm.goldSkullCount(), 500);
         EXPECT_EQ(gm.skullCount(), 5000);
       }},
      {std::mem_fn(&RestoreManager::Restore_Armor_Pack), "armor_pack",
       []([[maybe_unused]] GameManager& gm, [[maybe_unused]] Prefs p,
          [[maybe_unused]] testutil::FakeDisplay& shown) {
         EXPECT_EQ(gm.goldSkullCount(), 700);
         // Two shield boxes (-1) followed by two armour boxes (-2), in the stored form where each
         // code ends with a bar. The display must have been told of all four.
         EXPECT_EQ(p.get(keys::Chest), "-1|-1|-2|-2|");
         EXPECT_EQ(shown.shown(MONEY::CHEST), 4);
       }},
      {std::mem_fn(&RestoreManager::Restore_Key_Pack), "key_pack",
       []([[maybe_unused]] GameManager& gm, [[maybe_unused]] Prefs p,
          [[maybe_unused]] testutil::FakeDisplay& shown) {
         EXPECT_EQ(gm.goldSkullCount(), 200);
         EXPECT_EQ(gm.key(), 3);
         // Pet(5) is also the flag that lets keys stay in chests, so this pack changes later chest
         // rewards as well as the key balance.
         EXPECT_TRUE(p.get(keys::Pet(5)));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owned);
    // Each pack needs an empty store and a new "Main". Without that the soul pack would find the
    // 300 gold skulls of the pack before it and end at 800 instead of 500.
    prefs().deleteAll();
    start();
    c.grant(restore(), false);
    EXPECT_FALSE(prefs().getBool(c.owned));
    c.grant(restore(), true);
    EXPECT_TRUE(prefs().getBool(c.owned));
    c.check(gm(), store(), display());
    EXPECT_EQ(store().get(keys::RestoreQueue), "");
  }
}

TEST_F(Restore, PetsSetTheirFlag) {
  start();
  const Grant pets[] = {
      std::mem_fn(&RestoreManager::Restore_Pet_0), std::mem_fn(&RestoreManager::Restore_Pet_1),
      std::mem_fn(&RestoreManager::Restore_Pet_2), std::mem_fn(&RestoreManager::Restore_Pet_3),
      std::mem_fn(&RestoreManager::Restore_Pet_4)};
  // The array index is the pet number, so the order of the functions has to match the flags. The
  // zero balance afterwards shows that a pet brings no gold skulls.
  for (int n = 0; n < 5; ++n) {
    pets[n](restore(), true);
    EXPECT_TRUE(store().get(keys::Pet(n))) << n;
  }
  EXPECT_EQ(gm().goldSkullCount(), 0);
}

TEST_F(Restore, BossPackages) {
  struct Case {
    int gold;
    const char* chests;
    WEAPON_TYPE type;
    const char* name;
  };
  // The row number n is also the package number. It fixes the name suffix, the bought flag and the
  // item level, so the rows and the functions below must stay in the same order. Even packages
  // bring armour boxes, odd ones shield boxes.
  const Case cases[] = {
      {600, "-2|-2|-2|", WEAPON_TYPE::SWORD, "SWORD_NAME_EPIC_T0"},
      {700, "-1|-1|-1|", WEAPON_TYPE::SPEAR, "SPEAR_NAME_EPIC_T1"},
      {800, "-2|-2|-2|", WEAPON_TYPE::CLAW, "CLAW_NAME_EPIC_T2"},
      {1000, "-1|-1|-1|", WEAPON_TYPE::SWORD, "SWORD_NAME_EPIC_T3"},
      {1100, "-2|-2|-2|", WEAPON_TYPE::SPEAR, "SPEAR_NAME_EPIC_T4"},
  };
  const Grant packs[] = {std::mem_fn(&RestoreManager::Restore_Boss_Pack_0),
                         std::mem_fn(&RestoreManager::Restore_Boss_Pack_1),
                         std::mem_fn(&RestoreManager::Restore_Boss_Pack_2),
                         std::mem_fn(&RestoreManager::Restore_Boss_Pack_3),
                         std::mem_fn(&RestoreManager::Restore_Boss_Pack_4)};
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    prefs().deleteAll();
    start();
    packs[n](restore(), true);
    const Case& c = cases[n];
    EXPECT_EQ(gm().goldSkullCount(), c.gold);
    // The whole list is compared, so the gold must be announced in a single entry, and the display
    // must be new for each package or earlier entries would remain.
    EXPECT_EQ(display().effects, (std::vector<std::pair<MONEY, int>>{{MONEY::GOLDSKULL, c.gold}}));
    EXPECT_EQ(store().get(keys::Chest), c.chests);
    EXPECT_TRUE(store().get(keys::BossPackageBuyed(n)));
    // Index 0 is the default sword and index 1 the weapon of the package. The assertion stops the
    // test before a missing weapon is read.
    ASSERT_EQ(inv().listItem.size(), 2u);
    const Weapon& w = *inv().listItem[1];
    EXPECT_EQ(w.grade, ITEM_GRADE::EPIC);
    EXPECT_EQ(w.weapon_type, c.type);
    // Packages 0 to 4 give levels 6, 12, 18, 24 and 30.
    EXPECT_EQ(w.itemLevel, 6 * n + 6);
    EXPECT_EQ(w.name, c.name);
    // Critical values use the item level plus 2. Package 0 has level 6, so 8 x 0.0015 + 0.05 =
    // 0.062 at least and 8 x 0.003 + 0.1 = 0.124 at most.
    EXPECT_FLOAT_EQ(w.minCritical, 0.05f + (w.itemLevel + 2) * 0.0015f);
    EXPECT_FLOAT_EQ(w.maxCritical, (w.itemLevel + 2) * 0.003f + 0.1f);
    // The damage roll is not scripted here, so only its bounds can be checked.
    EXPECT_GE(w.damage, w.minDamage);
    EXPECT_LE(w.damage, w.maxDamage);
    // The weapon must be in the saved string too, not just in the list in memory.
    EXPECT_NE(prefs().getString("WeaponSaveData").find(c.name), std::string::npos);
    // Bought once: never again.
    packs[n](restore(), true);
    EXPECT_EQ(gm().goldSkullCount(), c.gold);
    EXPECT_EQ(inv().listItem.size(), 2u);
  }
}

TEST_F(Restore, PackageTwoMakesTheClawOfLevelEighteen) {
  start();
  restore().Restore_Boss_Pack_2(true);
  const Weapon& w = *inv().listItem.back();
  // Level 18 counts as 20: 0.05 + 20 x 0.0015 = 0.08 and 0.1 + 20 x 0.003 = 0.16.
  EXPECT_FLOAT_EQ(w.minCritical, 0.08f);
  EXPECT_FLOAT_EQ(w.maxCritical, 0.16f);
  // 1.2 x 20 x 1.6 x 1.5^3 and 1.8 x 20 x 1.6 x 1.5^3
  EXPECT_FLOAT_EQ(w.minDamage, 129.6f);
  EXPECT_FLOAT_EQ(w.maxDamage, 194.4f);
}

TEST_F(Restore, ASecondGrantOfAnOwnedPackDoesNothing) {
  start();
  restore().Restore_Soul_Pack(true);
  restore().Restore_Soul_Pack(true);
  // A second payment would give 1000 gold skulls and 1025 souls. The repeated grant must not
  // linger in the queue either.
  EXPECT_EQ(gm().goldSkullCount(), 500);
  EXPECT_EQ(gm().soulCount(), 525);
  EXPECT_TRUE(restore().queue.empty());
}

TEST_F(Restore, PacksWaitForMainAndAPackQueuedTwicePaysOnce) {
  enterOther();
  restore().Restore_Pet_2(true);
  restore().Restore_Soul_Pack(true);
  restore().Restore_Soul_Pack(true);
  EXPECT_FALSE(store().get(keys::Pet(2)));
  // Duplicates are not filtered on entry: both soul packs are queued and stored, in the order of
  // the calls. The ownership check comes at payment.
  EXPECT_EQ(restore().queue.size(), 3u);
  EXPECT_EQ(store().get(keys::RestoreQueue), "pet2|soul_pack|soul_pack|");

  start();
  EXPECT_TRUE(store().get(keys::Pet(2)));
  // The first soul_pack entry pays and marks the pack as owned. The second is then removed without
  // paying, or the balances would be 1000 and 10000.
  EXPECT_EQ(gm().goldSkullCount(), 500);
  EXPECT_EQ(gm().skullCount(), 5000);
  EXPECT_TRUE(restore().queue.empty());
  EXPECT_EQ(store().get(keys::RestoreQueue), "");
}

TEST_F(Restore, BossPackagesQueuedBeforeMainAreGrantedInOrder) {
  enterOther();
  restore().Restore_Boss_Pack_3(true);
  restore().Restore_Boss_Pack_1(true);
  start();
  ASSERT_EQ(inv().listItem.size(), 3u);
  // Only the weapons prove the order, as both packages bring three boxes of the same code. Package
  // 3 was queued first, so its sword comes right after the default one.
  EXPECT_EQ(inv().listItem[1]->name, "SWORD_NAME_EPIC_T3");
  EXPECT_EQ(inv().listItem[2]->name, "SPEAR_NAME_EPIC_T1");
  EXPECT_EQ(store().get(keys::Chest), "-1|-1|-1|-1|-1|-1|");
  // 1000 from package 3 and 700 from package 1.
  EXPECT_EQ(gm().goldSkullCount(), 1700);
}

TEST_F(Restore, ConsumablesOutsideMainWaitToo) {
  enterOther();
  restore().Restore_GoldSkull650(true);
  restore().Restore_Key11(true);
  // Unlike in "Main", the amount is not written to the store yet. It has to come out of the queue
  // later.
  EXPECT_EQ(prefs().getInt("GoldSkull"), 0);
  start();
  EXPECT_EQ(gm().goldSkullCount(), 650);
  EXPECT_EQ(gm().key(), 11);
}

TEST_F(Restore, TheManagerSurvivesSceneLoadsAndLaterCopiesRemoveThemselves) {
  enterOther();
  // The address is kept for comparison only, to show that the manager of the first scene stays the
  // instance after "Main" brings its own.
  RestoreManager* first = RestoreManager::instance();
  start();  // Main holds another RestoreManager
  EXPECT_EQ(RestoreManager::instance(), first);
  // A frame passes before counting, so that the surplus copy has had time to go.
  engine.step();
  EXPECT_EQ(engine.world().findComponents<RestoreManager>(true).size(), 1u);
  // Loading "Main" again creates yet another copy, which must give way in the same manner.
  engine.loadSceneNow(kMain);
  engine.step();
  EXPECT_EQ(RestoreManager::instance(), first);
  EXPECT_EQ(engine.world().findComponents<RestoreManager>(true).size(), 1u);
}

TEST_F(Restore, APendingGrantSurvivesARestartOfTheStore) {
  enterOther();
  restore().Restore_Armor_Pack(true);
  restore().Restore_GoldSkull250(true);
  const std::string pending = store().get(keys::RestoreQueue);
  ASSERT_EQ(pending, "armor_pack|gold_skull_250|");

  // The application ends; a new run on the same store enters the boot scene, then "Main".
  engine.world().quit();
  eng::testing::TestEngine next(3);
  // The second engine has its own store, so the values are carried over one by one. Each key is
  // read and written with the accessor of its recorded kind, which keeps flags, numbers and
  // strings apart.
  for (const std::string& key : prefs().keys()) {
    switch (*prefs().kindOf(key)) {
      case eng::PrefKind::Int:
        next.prefs().setInt(key, prefs().getInt(key));
        break;
      case eng::PrefKind::Bool:
        next.prefs().setBool(key, prefs().getBool(key));
        break;
      case eng::PrefKind::String:
        next.prefs().setString(key, prefs().getString(key));
        break;
    }
  }
  // The boot scene has a manager but nothing to pay into, so the queue can be seen to load from
  // the store and still wait.
  next.addScene(0, "Boot", [](eng::World& w) {
    w.createObject("RestoreManager").addComponent<RestoreManager>();
  });
  // The scenes of the fixture belong to the first engine, so "Main" is built again here with the
  // objects that the two grants need.
  next.addScene(kMain, "Main", [](eng::World& w) {
    w.createObject("GameManager").addComponent<GameManager>();
    w.createObject("Display").addComponent<testutil::FakeDisplay>();
    w.createObject("InventoryManager").addComponent<InventoryManager>();
    w.createObject("RestoreManager").addComponent<RestoreManager>();
  });
  next.loadSceneNow(0);
  next.step();
  ASSERT_EQ(testutil::live(RestoreManager::instance()).queue.size(), 2u);
  EXPECT_FALSE(next.prefs().getBool("armor_pack"));
  next.loadSceneNow(kMain);
  next.step();
  EXPECT_TRUE(next.prefs().getBool("armor_pack"));
  // 700 from the armour pack and 250 from the consumable, each paid once.
  EXPECT_EQ(next.prefs().getInt("GoldSkull"), 950);
  EXPECT_EQ(next.prefs().getString("Chest"), "-1|-1|-2|-2|");
  EXPECT_EQ(next.prefs().getString("RestoreQueue"), "");
}

TEST_F(Restore, AGrantThatCannotBeStoredStaysQueued) {
  enterOther();
  restore().Restore_Key_Pack(true);
  // Writes begin to fail only after the pack has been queued and stored, so it is the payment in
  // "Main" that meets the failure.
  prefs().setWritesFail(true);
  start();
  // The grant is all or nothing: neither the keys nor the ownership flag may remain when storing
  // fails, or a retry would pay too much or nothing.
  EXPECT_EQ(prefs().getInt("Key"), 0);
  EXPECT_FALSE(prefs().getBool("key_pack"));
  EXPECT_EQ(restore().queue.size(), 1u);
  EXPECT_TRUE(engine.logs().contains("key_pack could not be stored"));

  prefs().setWritesFail(false);
  // Once writes work again, a direct call retries the entry without another scene load. The pack
  // pays its full three keys.
  restore().Dequeue();
  EXPECT_EQ(prefs().getInt("Key"), 3);
  EXPECT_TRUE(prefs().getBool("key_pack"));
  EXPECT_TRUE(restore().queue.empty());
}

TEST_F(Restore, UnknownProductsInTheStoredQueueAreDropped) {
  // The queue is written before start(), so the manager finds it when it loads. The known product
  // is still paid, and "pet9" shows that looking like a pet is not enough.
  prefs().setString("RestoreQueue", "noads_pack|mystery|pet9|");
  start();
  EXPECT_TRUE(prefs().getBool("noads_pack"));
  EXPECT_TRUE(restore().queue.empty());
  EXPECT_TRUE(engine.logs().contains("unknown product \"mystery\""));
  EXPECT_TRUE(engine.logs().contains("unknown product \"pet9\""));
}

}  // namespace
}  // namespace core
