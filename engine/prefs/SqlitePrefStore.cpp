#include "engine/prefs/SqlitePrefStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/MoveAside.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>

namespace eng {
namespace {

// The whole schema. Only this table may be in the file; anything else means it is not ours.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "int_value INTEGER, text_value TEXT) WITHOUT ROWID";
constexpr std::pair<std::string_view, int> kColumns[] = {
    {"key", 1}, {"kind", 0}, {"int_value", 0}, {"text_value", 0}};  // name, primary-key flag

// Only this process writes the file; the wait covers a tool that reads it briefly.
constexpr int kBusyTimeoutMs = 2000;

bool isCorruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string describe(sqlite3* db, int rc) {
  return fmt::format("{} (code {})", db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), rc);
}

std::string_view columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) return {};
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // A null pointer would bind SQL NULL instead of an empty text.
  return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(),
                             SQLITE_STATIC, SQLITE_UTF8);
}

int prepare(sqlite3* db, const char* sql, SqliteStatement& out) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  out.reset(raw);
  return rc;
}

// Runs `sql` to its end; `firstText` gets the first column of the first row, if any.
int run(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
  SqliteStatement statement;
  int rc = prepare(db, sql, statement);
  if (rc != SQLITE_OK) return rc;
  bool first = true;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    if (first && firstText) *firstText = columnText(statement.get(), 0);
    first = false;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Sets `problem` when the file holds anything but an empty schema or exactly our table.
int checkSchema(sqlite3* db, std::string& problem) {
  SqliteStatement objects;
  int rc = prepare(db, "SELECT type, name FROM sqlite_master", objects);
  if (rc != SQLITE_OK) return rc;
  bool hasTable = false;
  while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
    const std::string_view type = columnText(objects.get(), 0);
    const std::string_view name = columnText(objects.get(), 1);
    if (name.starts_with("sqlite_")) continue;
    if (type == "table" && name == "prefs") {
      hasTable = true;
    } else if (problem.empty()) {
      problem = fmt::format("wrong schema: it holds {} \"{}\"", type, name);
    }
  }
  if (rc != SQLITE_DONE) return rc;
  if (!problem.empty() || !hasTable) return SQLITE_OK;

  SqliteStatement columns;
  rc = prepare(db, "PRAGMA table_info(prefs)", columns);
  if (rc != SQLITE_OK) return rc;
  std::size_t count = 0;
  bool same = true;
  while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
    same = same && count < std::size(kColumns) &&
           columnText(columns.get(), 1) == kColumns[count].first &&
           sqlite3_column_int(columns.get(), 5) == kColumns[count].second;
    ++count;
  }
  if (rc != SQLITE_DONE) return rc;
  if (!same || count != std::size(kColumns))
    problem = "wrong schema: table prefs has other columns";
  return SQLITE_OK;
}

// The value of the current row of "SELECT key, kind, int_value, text_value"; nothing when the
// row does not hold a value this store could have written.
std::optional<PrefValue> readValue(sqlite3_stmt* row) {
  if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_INTEGER)
    return std::nullopt;
  const bool hasInt = sqlite3_column_type(row, 2) == SQLITE_INTEGER;
  const std::int64_t number = hasInt ? sqlite3_column_int64(row, 2) : 0;
  switch (sqlite3_column_int64(row, 1)) {
    case static_cast<int>(PrefKind::Int):
      if (!hasInt || number < std::numeric_limits<std::int32_t>::min() ||
          number > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
      return PrefValue(std::in_place_index<0>, static_cast<std::int32_t>(number));
    case static_cast<int>(PrefKind::Bool):
      if (!hasInt || (number != 0 && number != 1)) return std::nullopt;
      return PrefValue(std::in_place_index<1>, number == 1);
    case static_cast<int>(PrefKind::String):
      if (sqlite3_column_type(row, 3) != SQLITE_TEXT) return std::nullopt;
      return PrefValue(std::in_place_index<2>, columnText(row, 3));
    default:
      return std::nullopt;
  }
}

std::string describe(const PrefChangeSet& changes) {
  if (changes.changes.size() == 1 && !changes.clearAll)
    return fmt::format("\"{}\"", changes.changes.front().key);
  if (changes.changes.empty()) return "the deletion of every entry";
  return fmt::format("a batch of {} changes", changes.changes.size() + (changes.clearAll ? 1 : 0));
}

}  // namespace

std::unique_ptr<PrefStore> SqlitePrefStore::open(const std::filesystem::path& file) {
  if (file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) log::error("Could not create folder {}: {}", file.parent_path().string(), ec.message());
  }
  OpenError error;
  if (auto store = tryOpen(file, error)) return store;
  if (error.corrupt) {
    if (const auto moved = moveAside(file)) {
      log::warning(
          "Preference store {} is unreadable ({}); moved it to {} and started a fresh store",
          file.string(), error.reason, moved->string());
      if (auto store = tryOpen(file, error)) return store;
    } else {
      error.reason += "; it could not be moved aside";
    }
  }
  log::error(
      "Preference store {} cannot be opened ({}); preferences are kept in memory only and will "
      "be lost when the game closes",
      file.string(), error.reason);
  return std::make_unique<MemoryPrefStore>();
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::tryOpen(const std::filesystem::path& file,
                                                          OpenError& error) {
  SqliteHandle db;
  auto fail = [&](bool corrupt, std::string reason) -> std::unique_ptr<SqlitePrefStore> {
    error = {corrupt, std::move(reason)};
    // A file that is moved aside keeps its write-ahead log as it was, unmerged.
    if (db) sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return nullptr;
  };
  auto failCode = [&](int rc) { return fail(isCorruption(rc), describe(db.get(), rc)); };

  // Absolute, so that a name starting with "file:" is never read as an SQLite URI.
  std::error_code ec;
  const std::filesystem::path name = std::filesystem::absolute(file, ec);
  if (ec) return fail(false, ec.message());
  sqlite3* raw = nullptr;
  const int openRc = sqlite3_open_v2(
      name.c_str(), &raw,
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
      nullptr);
  db.reset(raw);

  if (openRc != SQLITE_OK) return failCode(openRc);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

  std::string check;
  if (const int rc = run(db.get(), "PRAGMA quick_check", &check); rc != SQLITE_OK)
    return failCode(rc);
  if (check != "ok") return fail(true, "integrity check failed: " + check);

  std::string problem;
  if (const int rc = checkSchema(db.get(), problem); rc != SQLITE_OK) return failCode(rc);
  if (!problem.empty()) return fail(true, problem);

  // WAL: a commit appends to the log, so a crash mid-write never damages what was stored, and
  // reads need no lock against the writer.
  std::string mode;
  if (const int rc = run(db.get(), "PRAGMA journal_mode=WAL", &mode); rc != SQLITE_OK)
    return failCode(rc);
  if (mode != "wal")
    log::warning("Preference store {}: journal mode is {}, not wal", file.string(), mode);
  // synchronous=NORMAL: a commit has reached the operating system (write(2)) when it returns,
  // so it survives a crash or kill of the process; a power loss or kernel crash can lose the
  // last commits since the previous sync (never the file's consistency), because the log is
  // synced at checkpoints only. FULL would sync the log on every commit and make each set cost
  // a device flush, too slow for writes made the moment a value changes. flush() forces the
  // sync at the moments where the game wants power-loss safety.
  if (const int rc = run(db.get(), "PRAGMA synchronous=NORMAL"); rc != SQLITE_OK)
    return failCode(rc);
  if (const int rc = run(db.get(), kCreateTable); rc != SQLITE_OK) return failCode(rc);

  Statements statements;
  const std::pair<SqliteStatement*, const char*> sql[] = {
      {&statements.upsert,
       "INSERT OR REPLACE INTO prefs (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4)"},
      {&statements.erase, "DELETE FROM prefs WHERE key = ?1"},
      {&statements.eraseAll, "DELETE FROM prefs"},
      {&statements.begin, "BEGIN IMMEDIATE"},
      {&statements.commit, "COMMIT"},
      {&statements.rollback, "ROLLBACK"},
  };
  for (const auto& [statement, text] : sql) {
    if (const int rc = prepare(db.get(), text, *statement); rc != SQLITE_OK) return failCode(rc);
  }

  Entries entries;
  SqliteStatement select;
  int rc = prepare(db.get(), "SELECT key, kind, int_value, text_value FROM prefs", select);
  if (rc != SQLITE_OK) return failCode(rc);
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    std::optional<PrefValue> value = readValue(select.get());
    if (!value) {
      log::warning("Preference store {}: entry \"{}\" holds no valid value and is ignored",
                   file.string(), columnText(select.get(), 0));
      continue;
    }
    entries.emplace(columnText(select.get(), 0), std::move(*value));
  }
  if (rc != SQLITE_DONE) return failCode(rc);

  return std::unique_ptr<SqlitePrefStore>(
      new SqlitePrefStore(file, std::move(db), std::move(statements), std::move(entries)));
}

SqlitePrefStore::SqlitePrefStore(std::filesystem::path file, SqliteHandle db, Statements statements,
                                 Entries entries)
    : CachedPrefStore(std::move(entries)),
      file_(std::move(file)),
      db_(std::move(db)),
      statements_(std::move(statements)) {}

void SqlitePrefStore::flush() {
  const int rc =
      sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK)
    log::warning("Preference store {}: flush failed: {}", file_.string(), describe(db_.get(), rc));
}

bool SqlitePrefStore::persist(const PrefChangeSet& changes) {
  // A transaction left open by an earlier failure would swallow this write: end it first.
  if (!sqlite3_get_autocommit(db_.get())) step(statements_.rollback.get());
  const bool batch = changes.changes.size() + (changes.clearAll ? 1 : 0) > 1;

  bool ok = sqlite3_get_autocommit(db_.get()) != 0;
  if (!ok) lastError_ = "an earlier transaction could not be rolled back";
  if (ok && batch) ok = step(statements_.begin.get());
  if (ok && changes.clearAll) ok = step(statements_.eraseAll.get());
  for (auto change = changes.changes.begin(); ok && change != changes.changes.end(); ++change)
    ok = bindAndStep(*change);
  if (ok && batch) ok = step(statements_.commit.get());
  if (ok) return true;

  const std::string reason = lastError_;
  if (!sqlite3_get_autocommit(db_.get())) step(statements_.rollback.get());
  log::error("Preference store {}: could not store {}: {}; the change is not kept", file_.string(),
             describe(changes), reason);
  return false;
}

bool SqlitePrefStore::bindAndStep(const PrefChange& change) {
  sqlite3_stmt* statement = change.value ? statements_.upsert.get() : statements_.erase.get();
  int rc = bindText(statement, 1, change.key);
  if (change.value && rc == SQLITE_OK) {
    const PrefValue& value = *change.value;
    rc = sqlite3_bind_int(statement, 2, static_cast<int>(valueKind(value)));
    if (rc == SQLITE_OK) {
      if (const auto* text = std::get_if<std::string>(&value)) {
        rc = sqlite3_bind_null(statement, 3);
        if (rc == SQLITE_OK) rc = bindText(statement, 4, *text);
      } else {
        const int number = std::holds_alternative<bool>(value) ? std::get<bool>(value)
                                                               : std::get<std::int32_t>(value);
        rc = sqlite3_bind_int(statement, 3, number);
        if (rc == SQLITE_OK) rc = sqlite3_bind_null(statement, 4);
      }
    }
  }
  if (rc != SQLITE_OK) {
    lastError_ = describe(db_.get(), rc);
    return false;
  }
  return step(statement);
}

bool SqlitePrefStore::step(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  const bool ok = rc == SQLITE_DONE;
  if (!ok) lastError_ = describe(db_.get(), rc);
  sqlite3_reset(statement);
  return ok;
}

}  // namespace eng
