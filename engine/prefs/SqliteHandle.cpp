/*
 * Frees SQLite objects; a connection closed before its statements lingers until they are
 * finalized.
 */
#include "engine/prefs/SqliteHandle.h"

#include <sqlite3.h>

namespace eng {

void SqliteCloser::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}

void SqliteFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

}  // namespace eng
