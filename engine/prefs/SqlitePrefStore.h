#pragma once
// The preference store of the game: one SQLite file, every change committed before the call
// returns, all entries cached in memory for reads. The cache is loaded once at open, so one
// store object is the file's only writer while it is open.

#include "engine/prefs/CachedPrefStore.h"
#include "engine/prefs/SqliteHandle.h"

#include <filesystem>
#include <memory>
#include <string>

namespace eng {

class SqlitePrefStore final : public CachedPrefStore {
 public:
  // Opens `file`, creating it and its folder when missing. A file that is not a database,
  // fails its integrity check or holds other tables is moved aside (see moveAside) with a
  // warning and replaced by a fresh store. When no file can be opened at all (no access, no
  // space), logs an error and returns a store that keeps its entries in memory only, so that
  // the game still starts. Never returns null.
  static std::unique_ptr<PrefStore> open(const std::filesystem::path& file);

  // Copies the write-ahead log into the database file with a sync of both, which makes every
  // earlier write survive a power loss too.
  void flush() override;

 private:
  struct Statements {
    SqliteStatement upsert, erase, eraseAll, begin, commit, rollback;
  };

  struct OpenError {
    bool corrupt = false;  // the file is not a usable store: move it aside
    std::string reason;
  };

  SqlitePrefStore(std::filesystem::path file, SqliteHandle db, Statements statements,
                  Entries entries);

  static std::unique_ptr<SqlitePrefStore> tryOpen(const std::filesystem::path& file,
                                                  OpenError& error);

  bool persist(const PrefChangeSet& changes) override;
  bool bindAndStep(const PrefChange& change);
  bool step(sqlite3_stmt* statement);

  std::filesystem::path file_;
  SqliteHandle db_;  // declared before the statements: they are finalised first
  Statements statements_;
  std::string lastError_;
};

}  // namespace eng
