// fivetowers-backup-service: a local stand-in of the save-backup service. See --help.

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/backup_service/BackupService.h"
#include "app/backup_service/BackupStore.h"

namespace {

// A variable that is set but empty counts as unset: with an empty XDG_DATA_HOME and HOME=/home/u
// the result is /home/u/.local/share/fivetowers/backup-service.sqlite. With neither, the database
// goes under the current folder.
std::filesystem::path defaultDb() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path dir = xdg && *xdg     ? std::filesystem::path(xdg)
                              : home && *home ? std::filesystem::path(home) / ".local" / "share"
                                              : std::filesystem::path(".");
  return dir / "fivetowers" / "backup-service.sqlite";
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed =
      backupsvc::parseServiceOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "fivetowers-backup-service: %s\n%s", parsed.error.c_str(),
                 backupsvc::serviceUsageText());
    // Exit code 2 means a bad command line; failures while starting or listening give 1.
    return 2;
  }
  const backupsvc::ServiceOptions& opt = parsed.options;
  if (opt.help) {
    std::fputs(backupsvc::serviceUsageText(), stdout);
    return 0;
  }
  const std::filesystem::path db = opt.db.empty() ? defaultDb() : std::filesystem::path(opt.db);
  std::error_code ec;
  // A bare file name has no parent to create. An error in ec is not reported here; a folder that
  // could not be made shows up as a failure of the open below.
  if (db.has_parent_path()) std::filesystem::create_directories(db.parent_path(), ec);
  std::string why;
  auto store = backupsvc::BackupStore::open(db, why);
  if (!store) {
    std::fprintf(stderr, "fivetowers-backup-service: %s\n", why.c_str());
    return 1;
  }
  httplib::Server server;
  backupsvc::addBackupRoutes(server, *store, [] {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  });
  // Port 0 lets the system choose a free port, so the number printed below is the bound one, not
  // the one asked for. Both branches give -1 on failure.
  const int port = opt.port == 0 ? server.bind_to_any_port(opt.bind)
                                 : (server.bind_to_port(opt.bind, opt.port) ? opt.port : -1);
  if (port <= 0) {
    std::fprintf(stderr, "fivetowers-backup-service: cannot listen on %s port %d\n",
                 opt.bind.c_str(), opt.port);
    return 1;
  }
  std::printf("fivetowers-backup-service listening on http://%s:%d\n", opt.bind.c_str(), port);
  // Output to a pipe is buffered and the next call blocks, so without the flush a waiting parent
  // process would not see the line.
  std::fflush(stdout);
  return server.listen_after_bind() ? 0 : 1;
}
