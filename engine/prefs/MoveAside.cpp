/*
 * Renames a database and its sidecars to one shared name that nothing uses yet. The name is
 * settled first, then the sidecars move one by one, and the database follows. Each finished
 * sidecar rename is remembered, so that a later failure can put them back.
 */
#include "engine/prefs/MoveAside.h"

#include "engine/core/Log.h"

#include <array>
#include <chrono>
#include <ctime>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace eng {
namespace {

// SQLite finds a database's sidecars by appending these to its name.
constexpr std::array<const char*, 3> kSidecars = {"-wal", "-shm", "-journal"};

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
  return std::filesystem::path(file.native() + suffix);
}

std::string utcTimestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// Sidecar names count too, because a rename replaces an existing file without asking: a leftover
// "x-wal" alone makes the name x unusable.
bool taken(const std::filesystem::path& base) {
  std::error_code ec;
  if (std::filesystem::exists(base, ec) || ec) return true;
  for (const char* sidecar : kSidecars) {
    if (std::filesystem::exists(withSuffix(base, sidecar), ec) || ec) return true;
  }
  return false;
}

}  // namespace

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file) {
  const std::string stem = ".corrupt-" + utcTimestamp();
  std::filesystem::path target = withSuffix(file, stem);
  for (int n = 2; taken(target); ++n)
    target = withSuffix(file, stem + "-" + std::to_string(n));

  // Sidecars first: a journal left behind next to a fresh database would be replayed into it.
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moved;
  auto undo = [&moved] {
    // Errors are dropped here: the failure that led to the undo is already logged, and the
    // remaining files should still be tried.
    std::error_code ignored;
    for (const auto& [from, to] : moved)
      std::filesystem::rename(to, from, ignored);
  };
  for (const char* sidecar : kSidecars) {
    const std::filesystem::path from = withSuffix(file, sidecar);
    std::error_code ec;
    if (!std::filesystem::exists(from, ec)) continue;
    const std::filesystem::path to = withSuffix(target, sidecar);
    std::filesystem::rename(from, to, ec);
    if (ec) {
      log::error("Could not move {} aside: {}", from.string(), ec.message());
      undo();
      return std::nullopt;
    }
    moved.emplace_back(from, to);
  }
  std::error_code ec;
  // The database goes last, so when this rename fails it is still in place and only the sidecars
  // have to go back.
  std::filesystem::rename(file, target, ec);
  if (ec) {
    log::error("Could not move {} aside: {}", file.string(), ec.message());
    undo();
    return std::nullopt;
  }
  return target;
}

}  // namespace eng
