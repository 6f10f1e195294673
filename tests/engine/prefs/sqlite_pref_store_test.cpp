// What only the file-backed store does: files on disk, unreadable files, failed writes.

#include "engine/prefs/SqlitePrefStore.h"
#include "engine/prefs/pref_test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace eng {
namespace {

using prefs_test::ChildProcess;
using prefs_test::LogCapture;
using prefs_test::readFile;
using prefs_test::TempDir;
using prefs_test::writeFile;

// Runs `statements` on `file` through a connection of its own; with `keepWal`, the
// write-ahead log is left beside the file unmerged, as after a crash.
void runSql(const std::filesystem::path& file, const std::string& statements,
            bool keepWal = false) {
  sqlite3* db = nullptr;
  // A fatal assertion leaves only this function; the calling test carries on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Closing the last connection normally merges the log into the database and deletes it. This
  // setting turns that off for this connection.
  if (keepWal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  char* message = nullptr;
  const int rc = sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &message);
  // A non-fatal check, so that the message is still freed and the connection closed when a
  // statement fails.
  EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
  // SQLite allocated the message, so SQLite has to free it; null is accepted when there was no
  // error.
  sqlite3_free(message);
  sqlite3_close(db);
}

// The first column of the first row of `query` on `file`, as text.
std::string queryText(const std::filesystem::path& file, const std::string& query) {
  sqlite3* db = nullptr;
  // Read-only, so that looking at a missing file cannot create it.
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  // Stays in place when the file cannot be opened, the query is invalid or there is no row, so
  // that failure shows up as a mismatch in the caller's comparison.
  std::string text = "<error>";
  if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(statement, 0);
    // The text belongs to the statement, so it is copied before the statement is finalized. An SQL
    // NULL becomes an empty string.
    text = t ? reinterpret_cast<const char*>(t) : "";
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return text;
}

std::string randomBytes(std::size_t size, unsigned seed) {
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes)
    c = static_cast<char>(random() & 0xff);
  return bytes;
}

// Public members: the table of unreadable files below prepares files through them.
class SqlitePrefStoreTest : public ::testing::Test {
 public:
  // Used as a temporary, as in `open()->setInt(...)`, the store closes at the end of that
  // statement, and the next open() reads from disk.
  std::unique_ptr<PrefStore> open() { return SqlitePrefStore::open(file_); }

  // A closed store with enough entries to span many pages.
  void writeLargeStore() {
    // 400 values of 200 bytes make 80,000 bytes, about 20 pages of 4096. The store closes when
    // this function returns, so callers may then edit the file.
    auto store = open();
    store->transaction([](PrefStore& s) {
      for (int i = 0; i < 400; ++i)
        s.setString("entry" + std::to_string(i), std::string(200, 'v'));
    });
  }

  // Moved-aside store files, without their sidecars.
  std::vector<std::string> corruptCopies() const {
    std::vector<std::string> names = dir_.namesStartingWith("prefs.db.corrupt-");
    // The prefix also matches the sidecar files, which would otherwise count as further copies.
    std::erase_if(names, [](const std::string& n) {
      return n.ends_with("-wal") || n.ends_with("-shm") || n.ends_with("-journal");
    });
    return names;
  }

  TempDir dir_;
  std::filesystem::path file_ = dir_ / "prefs.db";
  LogCapture log_;
};

TEST_F(SqlitePrefStoreTest, CreatesMissingFoldersAndUsesAWriteAheadLog) {
  const std::filesystem::path nested = dir_ / "a" / "b" / "prefs.db";
  {
    auto store = SqlitePrefStore::open(nested);
    store->setInt("Skull", 3);
  }
  ASSERT_TRUE(std::filesystem::exists(nested));
  // Write-ahead logging is recorded in the database file itself, so a separate connection can see
  // it after the store has closed.
  EXPECT_EQ(queryText(nested, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(SqlitePrefStore::open(nested)->getInt("Skull"), 3);
  EXPECT_EQ(log_.count(LogLevel::Warning) + log_.count(LogLevel::Error), 0);
}

TEST_F(SqlitePrefStoreTest, StoresOneRowPerEntryWithItsKind) {
  {
    auto store = open();
    store->setInt("Skull", -5);
    store->setBool("BGM", true);
    store->setString("Chest", "");
  }
  // In SQL, joining text with NULL gives NULL, so ifnull keeps such rows visible. "Chest:2:null:"
  // ends in an empty text, which shows that an empty string is stored as text and not as NULL.
  EXPECT_EQ(queryText(file_,
                      "SELECT group_concat(key || ':' || kind || ':' || "
                      "ifnull(int_value, 'null') || ':' || ifnull(text_value, 'null'), ' ') "
                      "FROM (SELECT * FROM prefs ORDER BY key)"),
            "BGM:1:1:null Chest:2:null: Skull:0:-5:null");
}

TEST_F(SqlitePrefStoreTest, FlushMergesEveryWriteIntoTheDatabaseFile) {
  auto store = open();
  store->setInt("Skull", 42);
  store->setString("Chest", "5|");
  // The store is still open, so the merge cannot come from closing it; flush() has to do it.
  store->flush();
  // The main file alone, without its log, holds the values once flushed.
  const std::filesystem::path copy = dir_ / "copy.db";
  std::filesystem::copy_file(file_, copy);
  auto reopened = SqlitePrefStore::open(copy);
  EXPECT_EQ(reopened->getInt("Skull"), 42);
  EXPECT_EQ(reopened->getString("Chest"), "5|");
  EXPECT_TRUE(corruptCopies().empty());
}

// `make` prepares the file inside the running test's own folder. `name` becomes part of the test
// name, so it must be unique and use only letters, digits or underscores.
struct UnreadableFile {
  const char* name;
  std::function<void(SqlitePrefStoreTest&)> make;
};

class SqlitePrefStoreUnreadableTest : public SqlitePrefStoreTest,
                                      public ::testing::WithParamInterface<UnreadableFile> {};

TEST_P(SqlitePrefStoreUnreadableTest, IsMovedAsideAndAFreshStoreOpens) {
  GetParam().make(*this);
  // Taken before the store touches the file, so the copy moved aside can be compared byte for
  // byte.
  const std::string original = readFile(file_);
  {
    auto store = open();
    EXPECT_TRUE(store->keys().empty());
    store->setInt("Skull", 7);
  }
  EXPECT_EQ(log_.count(LogLevel::Warning, "is unreadable"), 1);
  EXPECT_EQ(log_.count(LogLevel::Warning, "moved it to"), 1);
  EXPECT_EQ(log_.count(LogLevel::Error), 0);

  const std::vector<std::string> copies = corruptCopies();
  // Fatal, because the next line indexes the first copy.
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(readFile(dir_ / copies[0]), original);
  // The fresh store is a real file: the write above is there after a reopen.
  EXPECT_EQ(open()->getInt("Skull"), 7);
  // Opening the fresh store again must not move it aside too.
  EXPECT_EQ(corruptCopies().size(), 1u);
}

const UnreadableFile kUnreadableFiles[] = {
    {"RandomBytes", [](SqlitePrefStoreTest& t) { writeFile(t.file_, randomBytes(8192, 1)); }},
    {"TextFile", [](SqlitePrefStoreTest& t) { writeFile(t.file_, "Skull=100\nSoul=25\n"); }},
    {"OtherTable",
     [](SqlitePrefStoreTest& t) {
       // A perfectly valid SQLite file, so being able to open it is not enough: its tables must be
       // the expected ones.
       runSql(
           t.file_,
           "CREATE TABLE scores (name TEXT, score INTEGER); INSERT INTO scores VALUES ('a', 1);");
     }},
    {"OurTableWithOtherColumns",
     [](SqlitePrefStoreTest& t) {
       runSql(t.file_, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);");
     }},
    {"OurTableAndAnother",
     [](SqlitePrefStoreTest& t) {
       // Starts from a real store holding an entry, so the additional table alone makes the file
       // count as unreadable.
       t.open()->setInt("Skull", 1);
       runSql(t.file_, "CREATE TABLE extra (x);");
     }},
    {"DamagedPages",
     [](SqlitePrefStoreTest& t) {
       t.writeLargeStore();
       std::string bytes = readFile(t.file_);
       ASSERT_GT(bytes.size(), 3u * 4096u);
       // Replaces bytes 4096 to 12287, the second and third pages at 4096 bytes each. The first
       // page keeps its valid header, so the damage lies beyond what a look at the header finds.
       bytes.replace(4096, 2 * 4096, randomBytes(2 * 4096, 2));
       writeFile(t.file_, bytes);
     }},
    {"Truncated",
     [](SqlitePrefStoreTest& t) {
       t.writeLargeStore();
       const std::string bytes = readFile(t.file_);
       // The header survives, but half of the pages it counts are gone.
       writeFile(t.file_, bytes.substr(0, bytes.size() / 2));
     }},
};

std::string unreadableName(const ::testing::TestParamInfo<UnreadableFile>& param) {
  return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Files, SqlitePrefStoreUnreadableTest,
                         ::testing::ValuesIn(kUnreadableFiles), unreadableName);

TEST_F(SqlitePrefStoreTest, UnreadableFileKeepsItsWriteAheadLogWhenMovedAside) {
  runSql(file_,
         "PRAGMA journal_mode=WAL; CREATE TABLE scores (score INTEGER);"
         "INSERT INTO scores VALUES (77);",
         /*keepWal=*/true);
  ASSERT_TRUE(std::filesystem::exists(dir_ / "prefs.db-wal"));
  EXPECT_TRUE(open()->keys().empty());

  const std::vector<std::string> copies = dir_.namesStartingWith("prefs.db.corrupt-");
  // The names are sorted and the file's own name is a prefix of the other two, so it comes first,
  // then "-shm", then "-wal".
  ASSERT_EQ(copies.size(), 3u);  // the file, its "-shm" and its "-wal"
  const std::filesystem::path moved = dir_ / copies[0];
  EXPECT_EQ(copies[1], copies[0] + "-shm");
  EXPECT_EQ(copies[2], copies[0] + "-wal");
  // The row lives only in the log; the pair still opens with it.
  EXPECT_EQ(queryText(moved, "SELECT score FROM scores"), "77");
}

TEST_F(SqlitePrefStoreTest, SecondUnreadableFileInTheSameSecondGetsItsOwnName) {
  writeFile(file_, "garbage one");
  // The temporary store closes at once, leaving a fresh file that the next write replaces with
  // garbage.
  open();
  writeFile(file_, "garbage two");
  open();
  const std::vector<std::string> copies = corruptCopies();
  ASSERT_EQ(copies.size(), 2u);
  std::vector<std::string> contents = {readFile(dir_ / copies[0]), readFile(dir_ / copies[1])};
  // The order of the copies' names need not follow the order in which they were made, so the
  // contents are sorted before comparing.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"garbage one", "garbage two"}));
}

TEST_F(SqlitePrefStoreTest, EmptyFileOpensAsAnEmptyStore) {
  // SQLite treats a file of zero length as an empty database, so it is used in place and nothing
  // is moved aside.
  writeFile(file_, "");
  open()->setInt("Skull", 2);
  EXPECT_EQ(open()->getInt("Skull"), 2);
  EXPECT_TRUE(corruptCopies().empty());
  EXPECT_EQ(log_.count(LogLevel::Warning), 0);
}

TEST_F(SqlitePrefStoreTest, RowsWithoutAValidValueAreIgnoredAndTheRestLoads) {
  open()->setInt("Skull", 9);
  // The columns are key, kind, integer and text. The first four rows have, in turn, an unknown
  // kind, a number too big for a 32-bit int (2^32, which would be cut to 0), no text, and a
  // boolean that is neither 0 nor 1.
  runSql(file_,
         "INSERT INTO prefs VALUES ('badKind', 7, 1, NULL);"
         "INSERT INTO prefs VALUES ('tooBig', 0, 4294967296, NULL);"
         "INSERT INTO prefs VALUES ('textless', 2, NULL, NULL);"
         "INSERT INTO prefs VALUES ('boolTwo', 1, 2, NULL);"
         "INSERT INTO prefs VALUES ('good', 2, NULL, 'ok');");
  auto store = open();
  EXPECT_EQ(store->keys(), (std::vector<std::string>{"Skull", "good"}));
  EXPECT_EQ(store->getInt("Skull"), 9);
  EXPECT_EQ(log_.count(LogLevel::Warning, "is ignored"), 4);
  EXPECT_TRUE(corruptCopies().empty());
  // Writing such a key replaces the bad row.
  store->setInt("tooBig", 1);
  EXPECT_EQ(open()->getInt("tooBig"), 1);
}

TEST_F(SqlitePrefStoreTest, UnopenableLocationFallsBackToMemoryWithAnError) {
  writeFile(dir_ / "blocker", "a file where a folder should be");
  // The parent of this path is a regular file, so neither the folder nor the database can be
  // created.
  auto store = SqlitePrefStore::open(dir_ / "blocker" / "prefs.db");
  ASSERT_NE(store, nullptr);
  EXPECT_GE(log_.count(LogLevel::Error, "kept in memory only"), 1);
  store->setInt("Skull", 4);
  EXPECT_EQ(store->getInt("Skull"), 4);
  EXPECT_EQ(readFile(dir_ / "blocker"), "a file where a folder should be");
}

// A write that the disk cannot take (file size limit, as on a full disk) is reported, is not
// shown as stored, and leaves the store able to write again. Runs in a child process because
// the size limit applies to the whole process.
TEST_F(SqlitePrefStoreTest, FailedWriteIsNotShownAsStored) {
  ChildProcess child([this](int) {
    // By default this signal ends the process when a write passes the size limit. Ignored, it lets
    // the write fail with an error that the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    auto store = open();
    store->setString("keep", "old");
    store->setInt("count", 1);
    // Merges the small values into the main file before the limit applies.
    store->flush();
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // 256 KiB leaves room for small writes but not for the 1 MiB value below.
    limit.rlim_cur = 256 * 1024;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;

    // A new capture starts from zero, so the counts below cover only what is logged from here on.
    LogCapture errors;
    const std::string big(1 << 20, 'x');
    store->setString("keep", big);
    // Each check returns its own code, so the value the parent gets from wait() tells which one
    // failed.
    if (store->getString("keep") != "old") return 10;
    if (errors.count(LogLevel::Error, "\"keep\"") != 1) return 11;

    const bool committed = store->transaction([&](PrefStore& s) {
      // This change would fit by itself, but it must be refused together with the big one.
      s.setInt("count", 2);
      s.setString("big", big);
    });
    if (committed) return 12;
    if (store->getInt("count") != 1 || store->hasKey("big")) return 13;
    if (errors.count(LogLevel::Error, "a batch of 2 changes") != 1) return 14;

    store->deleteAll();  // small: fits under the limit
    store->setInt("after", 5);
    if (store->getInt("after") != 5 || store->hasKey("keep")) return 15;
    // One error for the single write and one for the batch; the clearing and the small write after
    // it add none.
    if (errors.count(LogLevel::Error) != 2) return 16;
    return 0;
  });
  EXPECT_EQ(child.wait(), 0);
  // The limit was set in the child only, so the parent can open the file normally and see what
  // really reached the disk.
  auto store = open();
  EXPECT_EQ(store->keys(), std::vector<std::string>{"after"});
  EXPECT_EQ(store->getInt("after"), 5);
  EXPECT_TRUE(corruptCopies().empty());
}

}  // namespace
}  // namespace eng
