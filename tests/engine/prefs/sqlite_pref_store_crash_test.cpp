// A write the store acknowledged survives the process being killed right after; a transaction
// is all or nothing even when the kill lands in the middle of it. The writer runs in a forked
// child that reports each acknowledged write through a pipe; the parent kills it with SIGKILL
// and reopens the file.

#include "engine/prefs/SqlitePrefStore.h"
#include "engine/prefs/pref_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>
#include <thread>
#include <vector>

namespace eng {
namespace {

using prefs_test::ChildProcess;
using prefs_test::TempDir;

using prefs_test::getValue;
using prefs_test::setValue;
using prefs_test::Value;

struct Acknowledged {
  std::string key;
  Value value;
};

const std::vector<Acknowledged> kValues = {
    {"Skull", 1500},
    {"GoldSkull", INT_MAX},
    {"PvPScore", INT_MIN},
    {"Opening", true},
    {"BGM", false},
    {"Chest", std::string("3|10002|-1|")},
    {"WeaponSaveData", std::string(2048, 'w')},
    {"quorvexUUID", std::string("0f8e-한글-\"quoted\"")},
    {"Skull", 1501},  // an overwrite of an earlier value
};

class SqlitePrefStoreCrashTest : public ::testing::Test {
 protected:
  TempDir dir_;
  std::filesystem::path file_ = dir_ / "prefs.db";
};

TEST_F(SqlitePrefStoreCrashTest, AcknowledgedWriteSurvivesAKillRightAfterIt) {
  for (std::size_t i = 0; i < kValues.size(); ++i) {
    SCOPED_TRACE("value " + std::to_string(i) + " (" + kValues[i].key + ")");
    ChildProcess child([&](int ackFd) {
      auto store = SqlitePrefStore::open(file_);
      setValue(*store, kValues[i].key, kValues[i].value);
      if (!ChildProcess::acknowledge(ackFd)) return 2;
      // Keep writing, so that the kill lands while the store is busy.
      for (int n = 0;; ++n)
        store->setInt("filler", n);
    });
    ASSERT_TRUE(child.awaitAcks(1));
    child.kill();

    auto store = SqlitePrefStore::open(file_);
    // This value and every one acknowledged before it (the later overwrite wins).
    for (std::size_t j = 0; j <= i; ++j) {
      bool overwritten = false;
      for (std::size_t k = j + 1; k <= i; ++k)
        overwritten |= kValues[k].key == kValues[j].key;
      if (!overwritten) {
        EXPECT_EQ(getValue(*store, kValues[j].key, kValues[j].value), kValues[j].value)
            << kValues[j].key;
      }
    }
  }
  EXPECT_TRUE(dir_.namesStartingWith("prefs.db.corrupt-").empty());
}

TEST_F(SqlitePrefStoreCrashTest, KillInsideATransactionBodyLeavesNoneOfIt) {
  ChildProcess child([&](int ackFd) {
    auto store = SqlitePrefStore::open(file_);
    store->setInt("Skull", 100);
    store->setString("Chest", "1|");
    store->transaction([&](PrefStore& batch) {
      batch.deleteAll();
      for (int i = 0; i < 10; ++i)
        batch.setInt("batch" + std::to_string(i), i);
      batch.setInt("Skull", 0);
      ChildProcess::acknowledge(ackFd);
      for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
    });
    return 3;
  });
  ASSERT_TRUE(child.awaitAcks(1));
  child.kill();

  auto store = SqlitePrefStore::open(file_);
  EXPECT_EQ(store->keys(), (std::vector<std::string>{"Chest", "Skull"}));
  EXPECT_EQ(store->getInt("Skull"), 100);
  EXPECT_EQ(store->getString("Chest"), "1|");
}

// The child commits batch after batch; each writes the batch number into 20 keys and a
// counter. Wherever the kill lands, including inside a commit, every key holds the same batch,
// and that batch is no older than the last one acknowledged.
TEST_F(SqlitePrefStoreCrashTest, KillDuringBackToBackTransactionsKeepsEachWholeOrNothing) {
  constexpr int kKeys = 20;
  int batchesBefore = 0;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ChildProcess child([&](int ackFd) {
      auto store = SqlitePrefStore::open(file_);
      for (int batch = store->getInt("batch", 0) + 1;; ++batch) {
        const bool committed = store->transaction([&](PrefStore& s) {
          for (int k = 0; k < kKeys; ++k)
            s.setInt("key" + std::to_string(k), batch);
          s.setString("text", std::string(static_cast<std::size_t>(batch % 50) * 40, 't'));
          s.setInt("batch", batch);
        });
        if (!committed || !ChildProcess::acknowledge(ackFd)) return 4;
      }
    });
    const int acks = 1 + round * 7;
    ASSERT_TRUE(child.awaitAcks(acks));
    // Let it run a little past the last acknowledgement read, by a different amount each round.
    std::this_thread::sleep_for(std::chrono::microseconds(round * 300));
    child.kill();

    auto store = SqlitePrefStore::open(file_);
    const int batch = store->getInt("batch", -1);
    EXPECT_GE(batch, batchesBefore + acks);
    for (int k = 0; k < kKeys; ++k)
      EXPECT_EQ(store->getInt("key" + std::to_string(k)), batch) << k;
    EXPECT_EQ(store->getString("text").size(), static_cast<std::size_t>(batch % 50) * 40);
    batchesBefore = batch;
  }
}

}  // namespace
}  // namespace eng
