#pragma once
// The routes of fivetowers-backup-service, a local stand-in of the save-backup service:
//   POST /backup/{id}/        form content (at most 1 MiB, ending in "#") and saved_at: stores
//   GET  /backup/{id}/        content and saved_at; 4290 while the restore cool-down runs
//   GET  /backup/{id}/save/   saved_at of the backup
//   POST /backup/{id}/load/   records a restore now (starts the 24 h cool-down)
//   GET  /backup/{id}/load/   cooltime: seconds left of the cool-down (0: a restore is allowed)
// Replies are {"result_code": 2000, "result": {"data": {...}}}; failures carry 4000 (bad input,
// HTTP 400), 4040 (no backup, 404), 4290 (cooling down, 429) or 5000 (storage, 500). An id is
// one path segment that percent-decodes to 1..128 printable ASCII characters without "/".

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace httplib {
class Server;
}

namespace backupsvc {

class BackupStore;

inline constexpr std::size_t kMaxContentBytes = 1u << 20;
inline constexpr std::int64_t kCooldownSeconds = 24 * 60 * 60;

// The decoded id of a raw path segment; nothing when it is not a valid id.
std::optional<std::string> decodeId(std::string_view rawSegment);

// Adds the routes to `server`; `now` gives unix seconds.
void addBackupRoutes(httplib::Server& server, BackupStore& store,
                     std::function<std::int64_t()> now);

struct ServiceOptions {
  int port = 8471;
  std::string db;  // empty: the default file
  std::string bind = "127.0.0.1";
  bool help = false;
};
struct ParsedServiceOptions {
  ServiceOptions options;
  std::string error;
};
ParsedServiceOptions parseServiceOptions(const std::vector<std::string>& args);
const char* serviceUsageText();

}  // namespace backupsvc
