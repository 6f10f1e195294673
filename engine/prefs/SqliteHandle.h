#pragma once
// Owning handles of an SQLite connection and of a prepared statement, without exposing
// sqlite3.h to the users of the store.

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

struct SqliteCloser {
  void operator()(sqlite3* db) const;
};
struct SqliteFinalizer {
  void operator()(sqlite3_stmt* statement) const;
};

using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

}  // namespace eng
