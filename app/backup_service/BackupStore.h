#pragma once
// The backup service's records in SQLite (WAL mode): one row per player id with the backup
// text, the time the client gave for it, and the moment of the last restore. Every statement is
// parameterised; calls are serialised, so the server's worker threads may share one store.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

struct sqlite3;

namespace backupsvc {

struct BackupRecord {
  std::string content;
  std::string savedAt;
  std::optional<std::int64_t> loadedAt;  // unix seconds of the last restore
};

class BackupStore {
 public:
  // Nothing (with the reason in `why`) when the file cannot be opened or set up.
  static std::unique_ptr<BackupStore> open(const std::filesystem::path& file, std::string& why);
  ~BackupStore();
  BackupStore(const BackupStore&) = delete;
  BackupStore& operator=(const BackupStore&) = delete;

  // False on a database error.
  bool save(const std::string& id, const std::string& content, const std::string& savedAt);
  std::optional<BackupRecord> find(const std::string& id, bool* error = nullptr);
  // Records a restore at `now`; false when there is no backup or on an error.
  bool recordLoad(const std::string& id, std::int64_t now);

 private:
  explicit BackupStore(sqlite3* db) : db_(db) {}
  sqlite3* db_;
  std::mutex mutex_;
};

}  // namespace backupsvc
