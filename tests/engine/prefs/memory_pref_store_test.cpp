// The shared cache logic when the back end refuses a write: nothing of the refused change may
// be shown as stored. The memory store's failure switch stands in for a full disk.

#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/pref_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

using prefs_test::LogCapture;

class MemoryPrefStoreTest : public ::testing::Test {
 protected:
  MemoryPrefStoreTest() {
    store_.setInt("Skull", 10);
    store_.setString("Chest", "1|");
    store_.setWritesFail(true);
  }

  void expectUnchanged() {
    EXPECT_EQ(store_.keys(), (std::vector<std::string>{"Chest", "Skull"}));
    EXPECT_EQ(store_.getInt("Skull"), 10);
    EXPECT_EQ(store_.getString("Chest"), "1|");
  }

  MemoryPrefStore store_;
  LogCapture log_;
};

TEST_F(MemoryPrefStoreTest, RefusedSetsAndDeletesChangeNothing) {
  store_.setInt("Skull", 11);
  store_.setBool("Skull", true);
  store_.setString("Key", "new");
  store_.deleteKey("Chest");
  store_.deleteAll();
  expectUnchanged();
  EXPECT_FALSE(store_.hasKey("Key"));
  EXPECT_EQ(store_.kindOf("Skull"), PrefKind::Int);
  EXPECT_EQ(log_.count(LogLevel::Error), 5);
}

TEST_F(MemoryPrefStoreTest, RefusedTransactionReportsFailureAndChangesNothing) {
  const bool committed = store_.transaction([](PrefStore& s) {
    s.deleteAll();
    s.setInt("Skull", 0);
    s.setInt("Key", 1);
    EXPECT_EQ(s.getInt("Skull", -1), 0);
  });
  EXPECT_FALSE(committed);
  expectUnchanged();
  EXPECT_EQ(log_.count(LogLevel::Error), 1);

  store_.setWritesFail(false);
  EXPECT_TRUE(store_.transaction([](PrefStore& s) { s.setInt("Key", 1); }));
  EXPECT_EQ(store_.getInt("Key"), 1);
}

}  // namespace
}  // namespace eng
