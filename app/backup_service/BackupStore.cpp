/*
 * Keeps one row per id in an SQLite table. open hands out a store only once the table exists, and
 * the store then owns the connection until it is destroyed. save, find and recordLoad each take
 * the mutex, prepare a fresh statement, bind the values and step once. The statement is declared
 * after the lock, so it is finalised before the mutex is released.
 */
#include "app/backup_service/BackupStore.h"

#include <sqlite3.h>

namespace backupsvc {
namespace {

// A prepared statement that finalises itself.
class Statement {
 public:
  // A failed preparation leaves stmt_ null, which is why callers test ok() before binding.
  // Finalising null does nothing.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  // A copy would finalise the same statement twice.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return stmt_ != nullptr; }
  void text(int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so `v` need not outlive the call. Parameters
    // count from 1, while result columns count from 0.
    sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  }
  void integer(int i, std::int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
  int step() { return sqlite3_step(stmt_); }
  sqlite3_stmt* get() { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

std::string columnText(sqlite3_stmt* s, int i) {
  // The text is fetched before its byte count, so the count belongs to the UTF-8 form. A NULL
  // column becomes an empty string.
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
  return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s, i))) : std::string();
}

}  // namespace

std::unique_ptr<BackupStore> BackupStore::open(const std::filesystem::path& file,
                                               std::string& why) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    // A failed open usually still yields a handle, which holds the message and must be closed. The
    // message is therefore copied first.
    why = "cannot open " + file.string() + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return nullptr;
  }
  // A lock held by another connection is waited for, up to 5 seconds, before a call fails as busy.
  sqlite3_busy_timeout(db, 5000);
  char* err = nullptr;
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "CREATE TABLE IF NOT EXISTS backups (id TEXT PRIMARY KEY, content TEXT NOT NULL, "
      "saved_at TEXT NOT NULL, loaded_at INTEGER);";
  // IF NOT EXISTS keeps the rows of an existing file. loaded_at may be NULL, which means the
  // backup was never loaded.
  if (sqlite3_exec(db, setup, nullptr, nullptr, &err) != SQLITE_OK) {
    why = "cannot set up " + file.string() + ": " + (err ? err : "unknown error");
    // SQLite allocated this text, so it is released with sqlite3_free after `why` has its copy.
    sqlite3_free(err);
    sqlite3_close(db);
    return nullptr;
  }
  return std::unique_ptr<BackupStore>(new BackupStore(db));
}

BackupStore::~BackupStore() {
  sqlite3_close(db_);
}

bool BackupStore::save(const std::string& id, const std::string& content,
                       const std::string& savedAt) {
  std::lock_guard lock(mutex_);
  // A new backup keeps the restore cool-down of the old one.
  Statement s(db_,
              "INSERT INTO backups (id, content, saved_at) VALUES (?1, ?2, ?3) "
              "ON CONFLICT(id) DO UPDATE SET content = excluded.content, "
              "saved_at = excluded.saved_at");
  if (!s.ok()) return false;
  s.text(1, id);
  s.text(2, content);
  s.text(3, savedAt);
  return s.step() == SQLITE_DONE;
}

std::optional<BackupRecord> BackupStore::find(const std::string& id, bool* error) {
  std::lock_guard lock(mutex_);
  if (error) *error = false;
  Statement s(db_, "SELECT content, saved_at, loaded_at FROM backups WHERE id = ?1");
  if (!s.ok()) {
    if (error) *error = true;
    return std::nullopt;
  }
  s.text(1, id);
  const int rc = s.step();
  if (rc != SQLITE_ROW) {
    // SQLITE_DONE means that no row matched, which is not an error; any other code here is one.
    if (error) *error = rc != SQLITE_DONE;
    return std::nullopt;
  }
  BackupRecord r;
  r.content = columnText(s.get(), 0);
  r.savedAt = columnText(s.get(), 1);
  // NULL must be told apart, because reading it as an integer gives 0, which would pass for a load
  // at time 0.
  if (sqlite3_column_type(s.get(), 2) != SQLITE_NULL) r.loadedAt = sqlite3_column_int64(s.get(), 2);
  return r;
}

bool BackupStore::recordLoad(const std::string& id, std::int64_t now) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "UPDATE backups SET loaded_at = ?2 WHERE id = ?1");
  if (!s.ok()) return false;
  s.text(1, id);
  s.integer(2, now);
  // An UPDATE that matches no row also ends in SQLITE_DONE, so the count of changed rows shows
  // whether the id exists. The count belongs to the connection, so it is read while the lock is
  // held.
  return s.step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

}  // namespace backupsvc
