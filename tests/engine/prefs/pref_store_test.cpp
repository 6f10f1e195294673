// The behaviour every preference store shares, run against each back end. Each check that is
// about stored state runs again after a reopen, which is a no-op for the memory store.

#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/prefs/pref_test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng {
namespace {

using prefs_test::LogCapture;
using prefs_test::TempDir;

// Runs one typed suite against a memory back end and a SQLite back end, each described by a small
// traits type that says how to open a store and whether its contents outlive the object. The
// fixture owns one store at a time, placed in its own temporary folder, and hands it to the tests
// by reference. Variant-based helpers pick the typed call that fits a value, so one table of cases
// can cover integers, booleans and text. A log capture lives as long as the fixture, so tests can
// also count the warnings and errors raised on the way.
struct MemoryBackend {
  static constexpr bool kPersistent = false;
  static std::unique_ptr<PrefStore> open(const std::filesystem::path&) {
    return std::make_unique<MemoryPrefStore>();
  }
};

// Opening the same path again is what lets a second store find the first one's writes, so the path
// must stay fixed for the whole test.
struct SqliteBackend {
  static constexpr bool kPersistent = true;
  static std::unique_ptr<PrefStore> open(const std::filesystem::path& file) {
    return SqlitePrefStore::open(file);
  }
};

template <typename Backend>
class PrefStoreTest : public ::testing::Test {
 protected:
  // For the SQLite back end the reference is valid only until the next reopen(), so tests call
  // store() again afterwards and stop using their earlier `s`.
  PrefStore& store() { return *store_; }

  void reopen() {
    // A new memory store would start empty, so for that back end this branch is compiled out and
    // the same object stays in use.
    if constexpr (Backend::kPersistent) {
      // Closing first keeps two stores from having the file open at once. Assigning the new store
      // directly would open it while the old one was still alive.
      store_.reset();
      store_ = Backend::open(file_);
    }
  }

  // Runs `check` now and again after a reopen.
  template <typename Check>
  void nowAndAfterReopen(Check check) {
    {
      // The inner block ends this trace before the second begins. Without it, a failure after the
      // reopen would carry both labels.
      SCOPED_TRACE("before reopen");
      // The store is passed as an argument because the second call may get a different object. A
      // check that captured a reference would be left with a destroyed store.
      check(store());
    }
    reopen();
    SCOPED_TRACE("after reopen");
    check(store());
  }

  // Declared before the store, so it is built first and destroyed last, and also catches lines
  // logged while the store opens.
  LogCapture log_;

 private:
  TempDir dir_;
  // The folder, the path and the store are initialised in this order, each from the one before.
  // Destruction runs backwards, so the store closes before its folder is removed.
  std::filesystem::path file_ = dir_ / "prefs.db";
  std::unique_ptr<PrefStore> store_ = Backend::open(file_);
};

struct BackendNames {
  template <typename T>
  static std::string GetName(int) {
    // Whatever is not MemoryBackend is called "Sqlite", so a third back end needs its own case
    // here to be told apart in the test names.
    return std::is_same_v<T, MemoryBackend> ? "Memory" : "Sqlite";
  }
};
using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(PrefStoreTest, Backends, BackendNames);

using prefs_test::kindOfValue;
using prefs_test::Value;

void set(PrefStore& store, std::string_view key, const Value& value) {
  prefs_test::setValue(store, key, value);
}
// `like` selects the getter and also the default, which differs from it: 5 is read with default 7,
// and 7 with default 8.
Value get(PrefStore& store, std::string_view key, const Value& like) {
  return prefs_test::getValue(store, key, like);
}

TYPED_TEST(PrefStoreTest, MissingKeysReadAsTheCallersDefault) {
  PrefStore& s = this->store();
  EXPECT_EQ(s.getInt("Soul", 25), 25);
  EXPECT_EQ(s.getInt("Skull"), 0);
  EXPECT_TRUE(s.getBool("BGM", true));
  EXPECT_FALSE(s.getBool("Opening"));
  EXPECT_EQ(s.getString("Chest", "none"), "none");
  EXPECT_EQ(s.getString("Chest"), "");
  EXPECT_FALSE(s.hasKey("Soul"));
  EXPECT_EQ(s.kindOf("Soul"), std::nullopt);
  // Reading a missing key must not create an entry for it.
  EXPECT_TRUE(s.keys().empty());
  // A missing key is not a kind mismatch, so it falls back silently.
  EXPECT_EQ(this->log_.count(LogLevel::Warning), 0);
}

struct RoundTrip {
  std::string key;
  Value value;
};

// Keys and values that would break naive quoting, list encodings or byte handling.
const std::vector<RoundTrip> kRoundTrips = {
    {"Skull", 1234},
    {"IntMax", INT_MAX},
    {"IntMin", INT_MIN},
    {"MinusOne", -1},
    {"Zero", 0},
    {"BoolTrue", true},
    {"BoolFalse", false},
    {"Text", std::string("plain")},
    {"EmptyText", std::string()},
    {"Chest", std::string("3|10002|-1|")},
    {"WeaponSaveData", std::string("1/12/0|4/3/1|")},
    {"Quotes", std::string("it's \"quoted\" ''")},
    {"Unicode", std::string("한국어 ✓ 🎮 é")},
    {"Newlines", std::string("a\nb\r\n\tc")},
    {"NulInside", std::string("a\0b", 3)},
    {"Long", std::string(2048, 'z')},
    {"", std::string("empty key")},
    {"with space", 1},
    {"quote'\"key", 2},
    {"pipe|slash/key|", 3},
    {"키/값", std::string("unicode key")},
    {"x'); DROP TABLE prefs; --", 4},
    {"?1", std::string("placeholder-like key")},
    {std::string("nul\0key", 7), true},
};

// The whole table is written before anything is read, so a key cut short or confused with another
// shows up as a wrong value or a missing entry.
TYPED_TEST(PrefStoreTest, EveryKindRoundTrips) {
  for (const RoundTrip& row : kRoundTrips)
    set(this->store(), row.key, row.value);
  this->nowAndAfterReopen([](PrefStore& s) {
    for (const RoundTrip& row : kRoundTrips) {
      SCOPED_TRACE("key \"" + row.key + "\"");
      EXPECT_EQ(get(s, row.key, row.value), row.value);
      EXPECT_TRUE(s.hasKey(row.key));
      EXPECT_EQ(s.kindOf(row.key), kindOfValue(row.value));
    }
    // This holds only while the keys in the table are distinct; a repeated key would make the
    // store smaller than the table.
    EXPECT_EQ(s.keys().size(), kRoundTrips.size());
  });
  EXPECT_EQ(this->log_.count(LogLevel::Warning), 0);
  EXPECT_EQ(this->log_.count(LogLevel::Error), 0);
}

TYPED_TEST(PrefStoreTest, ReadingAnotherKindReturnsTheDefaultAndWarnsOncePerKind) {
  const std::vector<Value> kinds = {5, true, std::string("five")};
  for (const Value& stored : kinds) {
    for (const Value& asKind : kinds) {
      // The variant index stands for the kind. Skipping equal ones leaves 3 * 3 - 3 = 6 pairs.
      if (stored.index() == asKind.index()) continue;
      // A key of its own for each pair keeps earlier warnings from silencing later ones: text
      // (index 2) read as an integer (index 0) uses "k20".
      const std::string key = "k" + std::to_string(stored.index()) + std::to_string(asKind.index());
      SCOPED_TRACE(key);
      set(this->store(), key, stored);
      const int before = this->log_.count(LogLevel::Warning, "\"" + key + "\"");
      // A missing key yields the default that get() passes for this kind, such as 7 when `asKind`
      // is 5, so the mismatched reads below can be compared with it.
      const Value expectedDefault = get(this->store(), "missing", asKind);
      EXPECT_EQ(get(this->store(), key, asKind), expectedDefault);
      EXPECT_EQ(get(this->store(), key, asKind), expectedDefault);
      EXPECT_EQ(this->log_.count(LogLevel::Warning, "\"" + key + "\""), before + 1);
      // The entry itself is untouched.
      EXPECT_EQ(get(this->store(), key, stored), stored);
      EXPECT_EQ(this->store().kindOf(key), kindOfValue(stored));
    }
  }
  // Six pairs, one warning each; the two other kinds of one key warn separately.
  EXPECT_EQ(this->log_.count(LogLevel::Warning), 6);
  // Only one pair fits this wording: the integer 5 read as text, under "k02".
  EXPECT_EQ(this->log_.count(LogLevel::Warning, "stored as integer but was read as text"), 1);
}

TYPED_TEST(PrefStoreTest, OverwritingWithAnotherKindReplacesTheEntry) {
  const std::vector<std::pair<Value, Value>> changes = {
      {5, std::string("five")}, {std::string("x"), true}, {true, -3}, {0, false}};
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const std::string key = "over" + std::to_string(i);
    set(this->store(), key, changes[i].first);
    set(this->store(), key, changes[i].second);
  }
  this->nowAndAfterReopen([&](PrefStore& s) {
    for (std::size_t i = 0; i < changes.size(); ++i) {
      const std::string key = "over" + std::to_string(i);
      SCOPED_TRACE(key);
      EXPECT_EQ(s.kindOf(key), kindOfValue(changes[i].second));
      EXPECT_EQ(get(s, key, changes[i].second), changes[i].second);
      // Reading as the old kind must give the helper's default, which differs from the old value.
      // In the last row the old 0 would read as 7, so a leftover entry cannot pass unnoticed.
      EXPECT_NE(get(s, key, changes[i].first), changes[i].first);
    }
    // Eight writes to four keys leave four entries: a change of kind replaces the entry and does
    // not add a second one.
    EXPECT_EQ(s.keys().size(), changes.size());
  });
}

TYPED_TEST(PrefStoreTest, DeleteKeyRemovesOnlyThatEntry) {
  PrefStore& s = this->store();
  s.setInt("Skull", 10);
  s.setString("Chest", "1|");
  s.setBool("BGM", false);
  s.deleteKey("Chest");
  // Deleting a key that does not exist is allowed and changes nothing.
  s.deleteKey("NeverThere");
  this->nowAndAfterReopen([](PrefStore& st) {
    EXPECT_FALSE(st.hasKey("Chest"));
    EXPECT_EQ(st.getString("Chest", "gone"), "gone");
    EXPECT_EQ(st.getInt("Skull"), 10);
    // The stored value is false and the default true, so this tells a kept entry from a lost one.
    EXPECT_FALSE(st.getBool("BGM", true));
    EXPECT_EQ(st.keys(), (std::vector<std::string>{"BGM", "Skull"}));
  });
  this->store().setString("Chest", "again|");
  EXPECT_EQ(this->store().getString("Chest"), "again|");
}

TYPED_TEST(PrefStoreTest, DeleteAllRemovesEveryEntryAndTheStoreStaysUsable) {
  for (const RoundTrip& row : kRoundTrips)
    set(this->store(), row.key, row.value);
  this->store().deleteAll();
  this->nowAndAfterReopen([](PrefStore& s) {
    EXPECT_TRUE(s.keys().empty());
    for (const RoundTrip& row : kRoundTrips)
      EXPECT_FALSE(s.hasKey(row.key)) << row.key;
  });
  // Clearing the store must not end its use. The check that follows also shows that no old entry
  // comes back with the new one.
  this->store().setInt("Soul", 3);
  this->nowAndAfterReopen([](PrefStore& s) {
    EXPECT_EQ(s.getInt("Soul"), 3);
    EXPECT_EQ(s.keys(), std::vector<std::string>{"Soul"});
  });
}

TYPED_TEST(PrefStoreTest, KeysListsEachKeyOnceInByteOrder) {
  PrefStore& s = this->store();
  s.setInt("b", 1);
  s.setString("a", "x");
  s.setBool("B", true);
  s.setInt("b", 2);
  s.setString("é", "");
  this->nowAndAfterReopen([](PrefStore& st) {
    // Upper case sorts before lower case, and "é" comes last because its first UTF-8 byte, 0xC3,
    // is compared as unsigned. "b" was written twice but is listed once.
    EXPECT_EQ(st.keys(), (std::vector<std::string>{"B", "a", "b", "é"}));
  });
}

TYPED_TEST(PrefStoreTest, TransactionCommitsEveryChangeAndShowsThemInsideTheBody) {
  PrefStore& s = this->store();
  s.setInt("Skull", 100);
  s.setString("Chest", "1|");
  const bool committed = s.transaction([](PrefStore& batch) {
    batch.setInt("Skull", 90);
    batch.setInt("Key", 1);
    batch.setBool("Opening", true);
    batch.deleteKey("Chest");
    batch.setString("WeaponSaveData", "1/2/3|");
    // Reads inside the body see the body's own changes.
    EXPECT_EQ(batch.getInt("Skull"), 90);
    EXPECT_FALSE(batch.hasKey("Chest"));
    EXPECT_EQ(batch.kindOf("Opening"), PrefKind::Bool);
    // The listing merges the pending changes with the stored entries: "Chest" is already gone and
    // the new keys are already in order.
    EXPECT_EQ(batch.keys(),
              (std::vector<std::string>{"Key", "Opening", "Skull", "WeaponSaveData"}));
  });
  EXPECT_TRUE(committed);
  this->nowAndAfterReopen([](PrefStore& st) {
    EXPECT_EQ(st.getInt("Skull"), 90);
    EXPECT_EQ(st.getInt("Key"), 1);
    EXPECT_TRUE(st.getBool("Opening"));
    EXPECT_FALSE(st.hasKey("Chest"));
    EXPECT_EQ(st.getString("WeaponSaveData"), "1/2/3|");
  });
}

TYPED_TEST(PrefStoreTest, TransactionWhoseBodyThrowsKeepsNothing) {
  PrefStore& s = this->store();
  s.setInt("Skull", 100);
  s.setString("Chest", "1|");
  // The exception must reach the caller; it is not turned into a false result.
  EXPECT_THROW(s.transaction([](PrefStore& batch) {
    batch.setInt("Skull", 0);
    batch.setInt("Key", 9);
    batch.deleteKey("Chest");
    // Clearing after single changes means the rollback has to bring back both the overwritten and
    // the removed entries.
    batch.deleteAll();
    batch.setBool("Opening", true);
    throw std::runtime_error("restore failed");
  }),
               std::runtime_error);
  this->nowAndAfterReopen([](PrefStore& st) {
    EXPECT_EQ(st.getInt("Skull"), 100);
    EXPECT_EQ(st.getString("Chest"), "1|");
    EXPECT_FALSE(st.hasKey("Key"));
    EXPECT_FALSE(st.hasKey("Opening"));
    EXPECT_EQ(st.keys(), (std::vector<std::string>{"Chest", "Skull"}));
  });
  // Later writes go straight through again.
  this->store().setInt("Skull", 101);
  this->reopen();
  EXPECT_EQ(this->store().getInt("Skull"), 101);
}

TYPED_TEST(PrefStoreTest, DeleteAllThenWritesInOneTransactionReplaceTheWholeStore) {
  PrefStore& s = this->store();
  s.setInt("Skull", 5);
  s.setString("quorvexUUID", "abc");
  // Order matters here: "Skull" is written after the clearing and must stay, while "quorvexUUID"
  // is not written again and must be gone.
  EXPECT_TRUE(s.transaction([](PrefStore& batch) {
    batch.deleteAll();
    EXPECT_TRUE(batch.keys().empty());
    EXPECT_FALSE(batch.hasKey("Skull"));
    batch.setInt("Skull", 7);
    batch.setInt("Soul", 30);
  }));
  this->nowAndAfterReopen([](PrefStore& st) {
    EXPECT_EQ(st.keys(), (std::vector<std::string>{"Skull", "Soul"}));
    EXPECT_EQ(st.getInt("Skull"), 7);
  });
}

TYPED_TEST(PrefStoreTest, NestedTransactionsJoinTheOuterOne) {
  PrefStore& s = this->store();
  s.setInt("Skull", 1);
  EXPECT_TRUE(s.transaction([](PrefStore& outer) {
    outer.setInt("a", 1);
    // True from an inner transaction means only that its changes joined the outer one. They can
    // still be lost, as the last part of this test shows.
    EXPECT_TRUE(outer.transaction([](PrefStore& inner) {
      inner.setInt("b", 2);
      // Replaces the outer body's pending 1, so the final value of "a" is 10.
      inner.setInt("a", 10);
      EXPECT_EQ(inner.getInt("a"), 10);
    }));
    EXPECT_EQ(outer.getInt("b"), 2);
    // An inner body that throws loses only its own changes.
    try {
      outer.transaction([](PrefStore& inner) {
        inner.setInt("c", 3);
        // This hides "Skull", "a" and "b" as well, so undoing the inner body must restore the
        // outer one's pending changes along with the stored entries.
        inner.deleteAll();
        throw std::runtime_error("inner");
      });
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(outer.hasKey("c"));
    EXPECT_EQ(outer.getInt("Skull"), 1);
    outer.transaction([](PrefStore& inner) { inner.deleteKey("Skull"); });
  }));
  this->nowAndAfterReopen([](PrefStore& st) {
    // "a" and "b" come from the outer and first inner bodies, "c" was dropped with its throwing
    // body, and "Skull" was deleted by the last inner one.
    EXPECT_EQ(st.keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(st.getInt("a"), 10);
  });

  // An outer body that throws also drops what finished inner transactions joined to it.
  EXPECT_THROW(this->store().transaction([](PrefStore& outer) {
    // This inner body finishes normally, yet "d" must not be stored, because the outer body throws
    // afterwards.
    outer.transaction([](PrefStore& inner) { inner.setInt("d", 4); });
    throw std::runtime_error("outer");
  }),
               std::runtime_error);
  this->nowAndAfterReopen([](PrefStore& st) { EXPECT_FALSE(st.hasKey("d")); });
}

TYPED_TEST(PrefStoreTest, EmptyTransactionCommits) {
  // Having nothing to write counts as success, so callers need not check for an empty batch.
  EXPECT_TRUE(this->store().transaction([](PrefStore&) {}));
  EXPECT_TRUE(this->store().keys().empty());
}

}  // namespace
}  // namespace eng
