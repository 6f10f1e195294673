// fivetowers-backend: a local stand-in of the publisher backend. See --help.

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/backend/BackendOptions.h"
#include "app/backend/BackendServer.h"

namespace {

// data/backend next to the executable (build/bin/../data), as the game finds its data.
std::filesystem::path defaultDataDir() {
  // readlink adds no terminating zero, so the text is built from the returned length. If the link
  // cannot be read, the fallback is relative to the working directory.
  std::array<char, 4096> buf{};
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return "data/backend";
  return std::filesystem::path(std::string(buf.data(), static_cast<std::size_t>(n))).parent_path() /
         ".." / "data" / "backend";
}

}  // namespace

// Options, data, event log and socket are set up in that order, so a bad setup ends the program
// before it listens. The exit code is 2 for a bad command line, 1 for a later failure and 0 for
// help or a normal end.
int main(int argc, char** argv) {
  const auto parsed = backend::parseBackendOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "fivetowers-backend: %s\n%s", parsed.error.c_str(),
                 backend::backendUsageText());
    return 2;
  }
  backend::BackendOptions opt = parsed.options;
  if (opt.help) {
    std::fputs(backend::backendUsageText(), stdout);
    return 0;
  }
  if (opt.dataDir.empty()) opt.dataDir = defaultDataDir();

  std::string error;
  auto data = backend::ReplyData::load(opt.dataDir, error);
  if (!data) {
    std::fprintf(stderr, "fivetowers-backend: %s\n", error.c_str());
    return 1;
  }
  backend::EventLog log;
  if (!log.open(opt.eventLog)) {
    std::fprintf(stderr, "fivetowers-backend: cannot open the event log %s\n",
                 opt.eventLog.string().c_str());
    return 1;
  }
  // The data and the log are moved into the server, so neither local may be used after this.
  backend::BackendServer server(std::move(*data), opt.dataDir, std::move(log));
  if (server.bind(opt.bind, opt.port) < 0) {
    std::fprintf(stderr, "fivetowers-backend: cannot listen on %s port %d\n", opt.bind.c_str(),
                 opt.port);
    return 1;
  }
  std::printf("fivetowers-backend listening on %s\n", server.address().c_str());
  // Output to a pipe is buffered; without the flush, a program waiting for this line might not see
  // it while the server runs.
  std::fflush(stdout);
  return server.listen() ? 0 : 1;
}
