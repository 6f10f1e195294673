// Managers on a world without a preference store: each logs one error, reads the defaults,
// keeps nothing, never claims to have stored anything and never dereferences the missing store.

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "core/helpers/RewardFixture.h"
#include "core/restore/RestoreManager.h"
#include "testutil/Live.h"

namespace core {
namespace {

using testing::RewardFixture;

class WithoutStore : public RewardFixture {
 protected:
  void SetUp() override {
    extraBuild = [](eng::World& w) {
      w.createObject("RestoreManager").addComponent<RestoreManager>();
    };
    RewardFixture::SetUp();
    engine.world().setPrefs(nullptr);
    start();
  }
  RestoreManager& restore() { return testutil::live(RestoreManager::instance()); }
  // Error lines of one manager about the missing store.
  int missingStoreErrors(const std::string& manager) {
    int n = 0;
    for (const eng::LogLine& line : engine.logs().lines())
      if (line.level == eng::LogLevel::Error &&
          line.text == manager + ": no preference store; progress is not kept")
        ++n;
    return n;
  }
};

TEST_F(WithoutStore, EachManagerLogsOneErrorHoweverOftenItReaches) {
  for (int i = 0; i < 3; ++i) {
    gm().setSkullCount(gm().skullCount() + 1);
    inv().Save();
    restore().Restore_Key1(true);
  }
  EXPECT_EQ(missingStoreErrors("GameManager"), 1);
  EXPECT_EQ(missingStoreErrors("InventoryManager"), 1);
  EXPECT_EQ(missingStoreErrors("RestoreManager"), 1);
}

TEST_F(WithoutStore, CurrenciesAndChestsAreNotKept) {
  gm().setSkullCount(100);
  gm().setGoldSkullCount(20);
  EXPECT_EQ(gm().skullCount(), 0);
  EXPECT_EQ(gm().goldSkullCount(), 0);

  inv().AddChest(3, false);
  EXPECT_TRUE(inv().GetChestList().empty());
  EXPECT_EQ(inv().GetChestCount(), 0);
}

TEST_F(WithoutStore, TheInventoryWorksInMemoryAndSavesNothing) {
  ASSERT_EQ(inv().listItem.size(), 1u);  // the starting weapon
  inv().AddItem(Weapon{});
  inv().Save();
  EXPECT_EQ(inv().listItem.size(), 2u);
  ASSERT_NE(inv().equipedWeapon(), nullptr);

  // Nothing reached a store attached afterwards.
  engine.world().setPrefs(&engine.prefs());
  EXPECT_FALSE(engine.prefs().hasKey("WeaponSaveData"));
}

TEST_F(WithoutStore, PurchasesWaitUngrantedUntilThereIsAStore) {
  restore().Restore_Soul_Pack(true);
  restore().Restore_GoldSkull250(true);
  EXPECT_EQ(restore().queue, (std::deque<std::string>{"soul_pack", "gold_skull_250"}));
  EXPECT_FALSE(engine.logs().contains("could not be stored"));

  // A store attached later pays both, once.
  engine.world().setPrefs(&engine.prefs());
  restore().Dequeue();
  EXPECT_TRUE(restore().queue.empty());
  EXPECT_TRUE(engine.prefs().getBool("soul_pack"));
  EXPECT_EQ(engine.prefs().getInt("GoldSkull"), 750);
  restore().Dequeue();
  EXPECT_EQ(engine.prefs().getInt("GoldSkull"), 750);
}

}  // namespace
}  // namespace core
