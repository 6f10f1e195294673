// A test driver for the kill test (tests/app/store_kill_test.cpp).
//   ft_store_writer write DIR       writes to DIR/prefs.db through the game's preference store
//                                   without end, printing "ack N" once write N has returned
//   ft_store_writer check DIR LAST  exit 0 when the file passes SQLite's integrity check and
//                                   holds every write 0..LAST; else says what is wrong, exit 1
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefStore.h"

namespace {

// Every write has a key and a value of its own; every fourth is a longer text.
std::string keyOf(long n) {
  return "kill." + std::to_string(n);
}
std::string textOf(long n) {
  return std::string(static_cast<std::size_t>(n % 4 == 0 ? 2000 : 10), 'a' + n % 26) +
         std::to_string(n);
}

int write(const std::filesystem::path& dir) {
  eng::log::setLevel(eng::LogLevel::Off);
  auto store = eng::SqlitePrefStore::open(dir / "prefs.db");
  for (long n = 0;; ++n) {
    store->setString(keyOf(n), textOf(n));
    std::printf("ack %ld\n", n);
    std::fflush(stdout);
  }
}

int check(const std::filesystem::path& dir, long last) {
  // A writer killed before it made its store acknowledged nothing: there is nothing to keep.
  std::error_code ec;
  if (last < 0 && !std::filesystem::exists(dir / "prefs.db", ec)) {
    std::printf("ok\n");
    return 0;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((dir / "prefs.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
      SQLITE_OK) {
    std::printf("cannot open: %s\n", db ? sqlite3_errmsg(db) : "no memory");
    sqlite3_close(db);
    return 1;
  }
  int failures = 0;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
  if (sqlite3_step(st) != SQLITE_ROW ||
      std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) != "ok") {
    std::printf("integrity check: %s\n",
                st ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "no answer");
    ++failures;
  }
  sqlite3_finalize(st);
  sqlite3_prepare_v2(db, "SELECT text_value FROM prefs WHERE key = ?1", -1, &st, nullptr);
  for (long n = 0; n <= last; ++n) {
    const std::string key = keyOf(n);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    const bool found = sqlite3_step(st) == SQLITE_ROW &&
                       reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) == textOf(n);
    if (!found && failures++ < 5) std::printf("acknowledged write %ld is lost\n", n);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  if (failures == 0) std::printf("ok\n");
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 2 ? argv[1] : "";
  if (mode == "write" && argc == 3) return write(argv[2]);
  if (mode == "check" && argc == 4) return check(argv[2], std::atol(argv[3]));
  std::fprintf(stderr, "usage: ft_store_writer write DIR | check DIR LAST\n");
  return 2;
}
